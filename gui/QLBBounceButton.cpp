// QLBBounceButton: building from items, tracking touches, the bounce and the click.
#include "gui/QLBBounceButton.h"

#include <cstdlib>

#include "app/NotificationNames.h"
#include "gui/LayoutJson.h"
#include "gui/NodeCopy.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUI_Shared.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/EaseActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/SceneManager.h"

namespace zl {

namespace {

// Marks the press bounce among the button's running actions.
constexpr int kPressActionTag = 0x5052;

// A hidden ancestor hides the whole branch, so the walk goes up to the root and stops at the first
// invisible node.
bool visibleWithAncestors(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Searching backwards from position 0 can match only at the start of the text.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

QLBBounceButton* QLBBounceButton::createWithNode(Node* visual, const std::string& name) {
    return createAutoreleased<QLBBounceButton>([&](QLBBounceButton& b) { return b.initWithNode(visual, name); });
}

// Whatever stands first in the child list counts as the visual, so extra children must come after
// it.
Node* QLBBounceButton::getVisualNode() const {
    return getChildrenCount() > 0 ? getChildren().front().get() : nullptr;
}

// --- Building ------------------------------------------------------------------------------------

bool QLBBounceButton::initWithNode(Node* visual, const std::string& name) {
    if (!visual || !init()) return false;
    // Anchor, size and position are set before the conversion below, which depends on them. For a
    // parentless button around a 100 by 40 visual at (300, 200), the button's corner lies at (250,
    // 180) and the visual ends up at (50, 20).
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(visual->getContentSize());
    setPosition(visual->getPosition());
    // In the button's own space the visual's old position is the button's centre.
    visual->setPosition(convertToNodeSpace(visual->getPosition()));
    addChild(visual);

    built_ = true;
    // Dropping the cached bounces makes the next press and release build new ones.
    releaseAction_ = nullptr;
    pressAction_ = nullptr;

    enabled_ = true;
    name_ = name;
    verticalPadding_ = horizontalPadding_ = 0;
    return true;
}

bool QLBBounceButton::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                QLBGUILoadLayoutDelegate* delegate) {
    RefPtr<Node> visual;
    const LayoutValue& children = json::member(item, "children");
    // Without a "children" array the item describes one widget; with one, a plain node becomes the
    // container for the children.
    if (!children.isArray()) {
        const std::string sub = QLBGUI_Shared::getSubClassNameFromDescription(item).value_or("QLBSprite");
        visual = dynamic_cast<Node*>(ObjFromName::Create(QLBGUILayout::widgetClassName(sub)));
        // Returning true keeps the item as loaded. Since initWithNode is skipped, built_ stays
        // false on a new button, and pressed and unpressed do nothing.
        if (!visual) return true;  // stays empty and disabled
        LayoutItemNode::initNode(*visual, item, layout, delegate);
    } else {
        visual = RefPtr<Node>::adopt(new Node());
        if (!initNodeGeneric(*visual, item, layout, delegate, true)) return true;
    }
    // This call resets the name, both paddings and the enabled state, so the item's own values are
    // read only afterwards.
    initWithNode(visual.get());
    name_ = json::text(item, "name");
    id_ = json::text(item, "id");
    // Neither initWithNode nor an option string without "actionSound" resets the sound, so an
    // earlier one is cleared here.
    actionSound_.clear();
    readOptions(json::text(item, "misc"));
    return true;
}

bool QLBBounceButton::initWithErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                     QLBGUILoadLayoutDelegate* delegate) {
    return initNodeAsError(*this, item, layout, delegate, false);
}

bool QLBBounceButton::initWithSizeErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                                         QLBGUILoadLayoutDelegate* delegate) {
    return initNodeAsSizeError(*this, false);
}

void QLBBounceButton::readOptions(const std::string& misc) {
    // A factor of zero or less counts as 1, which keeps the divisions below valid.
    const float scale = SceneManager::shared().getContentScaleFactor() > 0 ? SceneManager::shared().getContentScaleFactor() : 1;
    for (const auto& [key, value] : QLBGUI_Shared::readOptions(misc)) {
        if (startsWith(key, "actionSound")) {
            actionSound_ = value;
        } else if (startsWith(key, "vpadding")) {
            // A "vpadding" of 20 at a scale factor of 2 gives 10 points; text that is not a number
            // gives 0.
            verticalPadding_ = float(std::strtod(value.c_str(), nullptr)) / scale;
        } else if (startsWith(key, "hpadding")) {
            horizontalPadding_ = float(std::strtod(value.c_str(), nullptr)) / scale;
        }
    }
}

// --- Reactions -----------------------------------------------------------------------------------

bool QLBBounceButton::isPressAnimationRunning() const {
    // The tag finds the candidate and the pointer comparison confirms it, so another action with
    // the same tag does not count as the press bounce.
    return pressAction_ && getActionByTag(kPressActionTag) == pressAction_.get();
}

NodeAction* QLBBounceButton::pressAction() {
    if (!pressAction_) {
        // The tag goes on the outer ease action, because that is the one handed to runAction and
        // looked up later. The same instance is reused for later presses.
        pressAction_ = EaseBounceOut::create(ScaleTo::create(bounceDuration_, pressedScale_));
        pressAction_->setTag(kPressActionTag);
    }
    return pressAction_.get();
}

NodeAction* QLBBounceButton::releaseAction() {
    if (!releaseAction_) releaseAction_ = EaseBounceOut::create(ScaleTo::create(bounceDuration_, normalScale_));
    return releaseAction_.get();
}

void QLBBounceButton::pressed() {
    // Touch moves call this repeatedly; the check keeps them from restarting a bounce in progress.
    if (!built_ || isPressAnimationRunning()) return;
    // This ends every action on the button, including those that other code started on it.
    stopAllActions();
    if (releaseAction_) stopAction(releaseAction_.get());
    runAction(pressAction());
}

void QLBBounceButton::unpressed() {
    if (!built_ || isPressAnimationRunning()) return;
    stopAllActions();
    if (pressAction_) stopAction(pressAction_.get());
    runAction(releaseAction());
}

// The click is the second step of a sequence, behind a scale change of zero duration. Whatever
// stops the button's actions before that step also drops the click, for example onExit when the
// button leaves the scene. The callback receives the node as its argument, so nothing has to be
// captured.
void QLBBounceButton::activate() {
    stopAllActions();
    if (pressAction_) stopAction(pressAction_.get());
    if (releaseAction_) stopAction(releaseAction_.get());
    runAction(Sequence::create({EaseBounceOut::create(ScaleTo::create(0, normalScale_)), CallFuncN::create([](Node* node) {
                                    if (auto* button = dynamic_cast<QLBBounceButton*>(node)) button->postClickNotification();
                                })}));
}

// Posts without looking at enabled_, so a direct call works for a disabled button too.
void QLBBounceButton::postClickNotification() {
    RefPtr<Dictionary> info = RefPtr<Dictionary>::adopt(new Dictionary());
    info->setString(notification::QLBBounceButtonClicked, notification_key::notificationName);
    info->setString(name_, notification_key::buttonName);
    info->setObject(this, notification_key::button);
    NotificationHub::shared().postNotification(notification::QLBBounceButtonClicked, info.get());
}

// --- Touches -------------------------------------------------------------------------------------

bool QLBBounceButton::ccTouchBegan(Touch* touch) {
    // The enabled state and visibility are checked only here; later moves and the end of the touch
    // rely on touchRect_ alone.
    if (!enabled_ || !visibleWithAncestors(this)) return false;
    const Vec2 location = touch->getLocation();
    const Size& size = getContentSize();
    // Corners are converted to world space because the touch location is compared there, so the
    // position and scale of the button and its ancestors are taken into account.
    const Vec2 lowerLeft = convertToWorldSpace({-horizontalPadding_, -verticalPadding_});
    const Vec2 upperRight =
        convertToWorldSpace({size.width + 2 * horizontalPadding_, size.height + 2 * verticalPadding_});
    touchRect_ = Rect(lowerLeft, Size(upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y));
    // The top of a tall button does not react (its bottom edge stays).
    if (touchRect_.size.height > touchRect_.size.width) touchRect_.size.height *= kTallButtonReach;
    // The start is tested before the rectangle is enlarged: without padding, a button 100 wide and
    // 200 high takes a new touch only in its lower 140 points.
    if (!touchRect_.containsPoint(location)) return false;

    pressed();
    // The size is saved because touchRect_ is overwritten from it. A rectangle at (100, 50) of 80
    // by 40 becomes one at (20, 10) of 240 by 120, still centred on (140, 70).
    const Size reach = touchRect_.size;
    touchRect_ = Rect(touchRect_.origin.x - reach.width, touchRect_.origin.y - reach.height, 3 * reach.width,
                      3 * reach.height);
    return true;
}

// Sliding out and back in within one touch releases and presses the button again, as touchRect_
// stays fixed until the next touch begins.
void QLBBounceButton::ccTouchMoved(Touch* touch) {
    if (touchRect_.containsPoint(touch->getLocation())) pressed();
    else unpressed();
}

void QLBBounceButton::ccTouchEnded(Touch* touch) {
    // A press bounce still running would make unpressed return early and leave the button shrunk,
    // so it is stopped first.
    stopAllActions();
    if (touchRect_.containsPoint(touch->getLocation())) activate();
    else unpressed();
}

void QLBBounceButton::ccTouchCancelled(Touch* touch) { unpressed(); }

void QLBBounceButton::onEnter() {
    TouchDispatcher::shared().addTargetedDelegate(this, kTouchPriority, false);
    // onExit can stop a bounce halfway, so the scale starts afresh on each entry. This also
    // replaces a scale set on the button before it entered the scene.
    setScale(normalScale_);
    Node::onEnter();
}

void QLBBounceButton::onExit() {
    TouchDispatcher::shared().removeDelegate(this);
    stopAllActions();
    Node::onExit();
}

bool QLBBounceButton::isButton(const Node* node, const Node* container, bool recursive) {
    if (!node || !container) return false;
    for (const Node* parent = node->getParent(); parent; parent = parent->getParent()) {
        if (parent == container) return true;
        // Without recursion only the direct parent is compared, so the loop ends after its first
        // step. A node is not counted as its own container.
        if (!recursive) return false;
    }
    return false;
}

// --- Copying -------------------------------------------------------------------------------------

void QLBBounceButton::copySettingsTo(QLBBounceButton& target) const {
    target.name_ = name_;
    target.id_ = id_;
    target.actionSound_ = actionSound_;
    target.verticalPadding_ = verticalPadding_;
    target.horizontalPadding_ = horizontalPadding_;
    target.enabled_ = enabled_;
}

QLBBounceButton* QLBBounceButton::makeShallowCopy() const {
    // The virtual factory gives a subclass a copy of its own type.
    QLBBounceButton* button = newButtonOfSameKind();
    Node* visual = getVisualNode();
    RefPtr<Node> visualCopy = visual ? RefPtr<Node>::adopt(copyNode(*visual)) : nullptr;
    if (visualCopy) {
        button->initWithNode(visualCopy.get());
    } else {
        // With no visual, the copy gets only the plain node setup and stays as unbuilt as its
        // source.
        button->init();
    }
    // Must follow initWithNode, which would otherwise overwrite the copied name, paddings and
    // enabled state.
    copySettingsTo(*button);
    copyPropertiesFromNode(*button, *this);
    return button;
}

Ref* QLBBounceButton::shallowCopy() const { return makeShallowCopy()->autorelease(); }

Ref* QLBBounceButton::copy() const {
    QLBBounceButton* button = makeShallowCopy();
    Node* visual = getVisualNode();
    Node* visualCopy = button->getVisualNode();
    // The shallow copy left the children out, so they are added here from one visual to the other.
    if (visual && visualCopy) copyChildrenFromNode(*visualCopy, *visual);
    return button;
}

}  // namespace zl
