/*
 * Builds the menu side screens and the in-run help overlays from layout files, and decides which
 * click closes each. The init methods start the load, and nodes are adjusted as they are reported:
 * a panel shifts, a close button is remembered, labels move left. Entering the about or help
 * screen sends an analytics event; entering an overlay can start the phone's swing. Menu screens
 * pop themselves, while an overlay asks its game to remove it.
 */
#include "screens/side/SideScreens.h"

#include "bridge/Analytics.h"
#include "gui/QLBBounceButton.h"
#include "gui/QLBLocalizedString.h"
#include "platform/base/RefPtr.h"
#include "platform/render/TextLabel.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/EaseActions.h"
#include "platform/scene/IntervalActions.h"
#include "world/Game.h"

namespace zl {

namespace {

constexpr int kAboutEnteredEvent = 66;
constexpr int kHelpEnteredEvent = 65;
constexpr float kAboutPanelShift = 12;  // points to the right
constexpr float kPhoneSwing = 40;       // degrees each way
constexpr float kPhoneSwingTime = 0.75f;

template <class T>
T* createScene() {
    return createAutoreleased<T>([](T& scene) { return scene.init(); });
}

}  // namespace

void swingHelpPhone(Node* phone) {
    if (!phone) return;
    const Vec2 at = phone->getPosition();
    phone->setAnchorPoint({0.5f, 0});
    // The position marks the anchor, so moving the anchor from the centre to the foot needs half
    // the height taken off y to keep the picture in place. A centred phone 100 points high at (50,
    // 80) goes to (52, 30), 2 points to the right.
    phone->setPosition({at.x + 2, at.y - phone->getContentSize().height / 2});
    // Ends an earlier swing, so that two endless rotations never compete for the same node.
    phone->stopAllActions();
    // The angles are absolute: the first move turns 40 degrees from upright, each later one 80
    // degrees in the same 0.75 s, so a full swing takes 1.5 s.
    phone->runAction(RepeatForever::create(Sequence::create({
        EaseExponentialInOut::create(RotateTo::create(kPhoneSwingTime, kPhoneSwing)),
        EaseExponentialInOut::create(RotateTo::create(kPhoneSwingTime, -kPhoneSwing)),
    })));
}

void leftAlignHelpLabel(Node* label, float distance) {
    if (!label) return;
    label->setAnchorPoint({0, 0.5f});
    if (auto* text = dynamic_cast<TextLabel*>(label)) text->setHorizontalAlignment(TextAlignment::Left);
    // With the anchor now at the left edge, the text would start where its centre was if it had
    // been centred; the shift brings it back. A label at x 200 with distance 58.25 starts at
    // 141.75.
    label->setPosition({label->getPosition().x - distance, label->getPosition().y});
}

// --- About ------------------------------------------------------------------------------------

AboutScene* AboutScene::create() { return createScene<AboutScene>(); }

bool AboutScene::init() {
    if (!QLBScene::init()) return false;
    // A missing layout does not make init fail: loadLayout logs it and the screen still opens.
    loadLayout("gui-about.json");
    return true;
}

void AboutScene::onEnter() {
    LayoutScene::onEnter();
    Analytics::trackCustomEvent(kAboutEnteredEvent);
}

void AboutScene::QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                                   const std::string& itemId) {
    // The base call stores the node in items_, which is where onButton finds "close".
    LayoutScene::QLBGUILayoutNamed(layoutName, node, itemName, itemId);
    if (itemName == "widget-aboutpanel" && node)
        node->setPosition({node->getPosition().x + kAboutPanelShift, node->getPosition().y});
}

void AboutScene::onButton(const std::string& buttonName, Ref* button) {
    if (button && button == item("close")) close();
}

// --- Help -------------------------------------------------------------------------------------

HelpScene* HelpScene::create() { return createScene<HelpScene>(); }

bool HelpScene::init() {
    if (!QLBScene::init()) return false;
    loadLayout("gui-help.json");
    return true;
}

void HelpScene::onEnter() {
    LayoutScene::onEnter();
    Analytics::trackCustomEvent(kHelpEnteredEvent);
}

void HelpScene::onButton(const std::string& buttonName, Ref* button) {
    if (buttonName == "close") close();
}

// --- Free coins -------------------------------------------------------------------------------

FreeCoinScene* FreeCoinScene::create() { return createScene<FreeCoinScene>(); }

bool FreeCoinScene::init() {
    if (!QLBScene::init()) return false;
    loadLayout("gui-freecoins.json");
    return true;
}

std::string FreeCoinScene::QLBGUIProvideCaptionForLabelNamed(const std::string& labelName, const std::string& labelId,
                                                             const std::string& layoutName) {
    return QLBLocalizedString::localizedStringForKey(labelId, labelName);
}

void FreeCoinScene::QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                                      const std::string& itemId) {
    LayoutScene::QLBGUILayoutNamed(layoutName, node, itemName, itemId);
    // The layout name is tested as well, so a "close" node in another layout does not become the
    // button that closes this screen.
    if (itemName == "close" && layoutName == "gui-freecoins") close_ = node;
}

void FreeCoinScene::onButton(const std::string& buttonName, Ref* button) {
    if (button && button == close_) close();
}

// --- In-run help ------------------------------------------------------------------------------

bool HelpOverlayScene::initWithLayout(const char* fileName, LabelShift shift, bool animatePhone) {
    if (!QLBScene::init()) return false;
    // Both settings must be stored before loadLayout, because the labels are moved by shift_ when
    // the loader reports them.
    shift_ = shift;
    animatePhone_ = animatePhone;
    loadLayout(fileName);
    return true;
}

void HelpOverlayScene::QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                                         const std::string& itemId) {
    LayoutScene::QLBGUILayoutNamed(layoutName, node, itemName, itemId);
    if (itemName == "grabtokens1") leftAlignHelpLabel(node, shift_.first);
    if (itemName == "grabtokens2") leftAlignHelpLabel(node, shift_.second);
    if (itemName == "grabtokens3") leftAlignHelpLabel(node, shift_.third);
}

void HelpOverlayScene::onEnter() {
    LayoutScene::onEnter();
    // The phone comes from items_, so the layout must be loaded before the overlay enters; setGame
    // sees to that. A layout without a phone is fine, as swingHelpPhone ignores null.
    if (animatePhone_) swingHelpPhone(item("howtoplay-phone"));
}

void HelpOverlayScene::onButton(const std::string& buttonName, Ref* button) {
    if (buttonName != "close" || !game_) return;
    // Without this extra reference the overlay could be destroyed while its own click handler is
    // still running.
    RefPtr<HelpOverlayScene> keep(this);  // removeHelp releases the overlay
    game_->removeHelp();
}

}  // namespace zl
