/*
 * Builds one lesson as a layer that adds itself to the parent it is given. A spotlight lesson
 * copies a control, cuts a hole in the dimming around it and claims touches outside the hole; the
 * tilt lesson waits for a notification, then for a touch, and calls back. The hand, frame and
 * dimming come from init, so create has to come before either kind is shown. A set startRun_ tells
 * the touch handlers that they serve the tilt lesson, and touchRegistered_ keeps the layer from
 * registering twice with the dispatcher.
 */
#include "hud/NewTeachingLayer.h"

#include <algorithm>

#include "app/NotificationNames.h"
#include "app/SettingsManager.h"
#include "goods/VGSInAppPurchase.h"
#include "goods/VGSInAppPurchaseCatalog.h"
#include "gui/QLBBounceButton.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBTTFLabel.h"
#include "hud/CharMapLabel.h"
#include "hud/NewTeachingManager.h"
#include "hud/StorePictures.h"
#include "hud/UiTrace.h"
#include "platform/events/NotificationHub.h"
#include "platform/input/Touch.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/io/FileSystem.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "platform/render/ClippingNode.h"
#include "platform/render/DrawNode.h"
#include "platform/render/GradientLayer.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/EaseActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SpriteNode.h"

namespace zl {

namespace {

// A missing frame gives an empty sprite of 40 by 40 points instead of null, so the code that
// places things by the sprite's size still works.
SpriteNode* frameSprite(const char* name) {
    if (SpriteFrame* frame = FrameAtlasStore::shared().findSpriteFrame(name)) return SpriteNode::createWithSpriteFrame(frame);
    SpriteNode* blank = SpriteNode::create();
    blank->setContentSize(Size(40, 40));
    return blank;
}

// A jump in place for ever: `jumps` hops of `height` points in `seconds`.
NodeAction* bounceForever(float seconds, float height, unsigned jumps) {
    return RepeatForever::create(JumpBy::create(seconds, Vec2(), height, jumps));
}

// The middle of the node's own box, taken to world space, so the result does not depend on the
// node's anchor point.
Vec2 worldCentre(const Node& node) {
    const Size size = node.getContentSize();
    return node.convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// The selected character's store picture, for the save-me panel's copy.
SpriteNode* characterPicture(const Size& box) {
    return StorePictures::spriteFitting(box, SettingsManager::sharedSettingsManager()->getStringForKey("selected-character"));
}

}  // namespace

NewTeachingLayer* NewTeachingLayer::create() {
    return createAutoreleased<NewTeachingLayer>([](NewTeachingLayer& l) { return l.init(); });
}

bool NewTeachingLayer::init() {
    if (!Layer::init()) return false;
    window_ = SceneManager::shared().getWinSize();
    dim_ = GradientLayer::create(Color4B{0, 0, 0, kDimAlpha}, window_.width, window_.height);
    hand_ = frameSprite("Teaching/hand02.png");
    frame_ = frameSprite("Teaching/frame02.png");
    return true;
}

NewTeachingLayer::~NewTeachingLayer() {
    // The observer added by showTiltLesson captures this layer as a plain pointer, so it must be
    // gone before the layer is.
    NotificationHub::shared().removeAllObservers(this);
    if (touchRegistered_) TouchDispatcher::shared().removeDelegate(this);
}

// --- Spotlights --------------------------------------------------------------------------------

void NewTeachingLayer::spotlightButton(QLBBounceButton* button, int textIndex, int positionType, Node* parent,
                                       const std::vector<QLBBounceButton*>& others, bool showCount) {
    traceName_ = "teaching-button";
    auto copy = RefPtr<Node>::adopt(static_cast<Node*>(button->copy()));
    // Only the copy is seen during the lesson. This class does not show the original again or
    // enable the others again; that is left to whoever ends the lesson.
    button->setVisible(false);
    control_ = copy;
    // The layer joins the parent only at the end, so the point is worked out in the parent's
    // space. That equals the layer's space while the layer sits at the parent's origin.
    const Vec2 at = parent->convertToNodeSpace(worldCentre(*button));
    copy->setPosition(at);
    copy->setVisible(true);
    const Size size = copy->getContentSize();
    // The hand's centre goes a third of its height above the control's top edge. A hand 60 tall is
    // centred 20 above the edge, so its lowest 10 points overlap the control.
    hand_->setPosition(Vec2(at.x, at.y + size.height / 2 + hand_->getContentSize().height / 3));
    addChild(copy.get(), 1);
    if (showCount) {
        CharMapLabel* count = CharMapLabel::create("1", 13);
        // The drop below the centre grows with the height on the screen: 20 points for a control
        // at y 100, 10 for one at y 50.
        count->setPosition(Vec2(at.x - 6, 0.8f * at.y));
        addChild(count, 100);
    }
    // The radius is half the longer side, 40 for a button of 80 by 60. The dimming at order 0 lies
    // under the copy at order 1, so the button stays bright even outside the circle.
    addSpotlight(at, std::max(size.width, size.height) / 2, 0);
    addChild(hand_.get(), 3);
    // The hand must already be in place, because the last case of placeFrame moves it from where
    // it stands.
    placeFrame(positionType, size.height);
    addText(textIndex, kTextTag);
    // Added last, since entering a running parent calls onEnter, which registers the touches and
    // records the trace name set above.
    parent->addChild(this);
    for (QLBBounceButton* other : others)
        if (other) other->setEnable(false);
}

void NewTeachingLayer::spotlightLayout(QLBGUILayout* layout, int textIndex, int positionType, Node* parent,
                                       const std::vector<QLBBounceButton*>& others) {
    traceName_ = "teaching-panel";
    auto copy = RefPtr<QLBGUILayout>::adopt(static_cast<QLBGUILayout*>(layout->copy()));
    control_ = copy.get();
    // The position is copied without conversion, so the panel's parent and the new parent need to
    // share one space.
    copy->setPosition(layout->getPosition());
    copy->setVisible(true);
    // The copied placeholder is emptied and given a fresh picture of the selected character; with
    // no picture it stays empty.
    if (Node* holder = copy->nodeNamed("dummy-player")) {
        holder->setVisible(true);
        holder->removeAllChildren();
        if (SpriteNode* picture = characterPicture(holder->getContentSize())) holder->addChild(picture);
    }
    // Without the skip, the copy leaves the player only the save to press.
    if (Node* skip = copy->nodeNamed("SkipButton")) skip->setVisible(false);
    addChild(copy.get(), 1);
    const Size size = copy->getContentSize();
    // This layer has no parent yet, so the conversion to world space ends at the layer and gives a
    // point in its own space.
    const Vec2 centre = copy->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    Vec2 handAt = centre;
    if (Node* target = copy->nodeNamed("button-saveme")) {
        const Vec2 t = worldCentre(*target);
        handAt = Vec2(t.x, t.y + target->getContentSize().height / 2 + hand_->getContentSize().height / 3);
    }
    hand_->setPosition(handAt);
    // Here the dimming is at order 2, over the copy, so the panel's corners are darkened. For a
    // panel of 300 by 200 the radius is 165, while the corners are about 180 from the centre.
    addSpotlight(centre, 0.55f * std::max(size.width, size.height), 2);
    addChild(hand_.get(), 3);
    placeFrame(positionType, size.height);
    // Replaces the fixed height set by placeFrame, so the frame follows the hand of this panel.
    if (positionType == 1) frame_->setPosition(Vec2(window_.width / 2, hand_->getPositionY() + 120));
    addText(textIndex, kTextTag);
    parent->addChild(this);
    for (QLBBounceButton* other : others)
        if (other) other->setEnable(false);
}

// The screen dimmed everywhere but a pulsing circle.
void NewTeachingLayer::addSpotlight(const Vec2& centre, float radius, int zOrder) {
    // Kept for ccTouchBegan, which tests touches against the full radius, whatever size the pulse
    // has at that moment.
    spotCentre_ = centre;
    spotRadius_ = radius;
    DrawNode* circle = DrawNode::create();
    circle->drawDot(Vec2(), radius, Color4F{1, 1, 1, 1});
    circle->setPosition(centre);
    // The shrink is relative but the return is to an absolute scale of 1, so repeated pulses
    // cannot drift. One pulse lasts 0.175 seconds.
    circle->runAction(RepeatForever::create(
        Sequence::create({ScaleBy::create(0.05f, 0.95f), ScaleTo::create(0.125f, 1.0f)})));
    clip_ = ClippingNode::create(circle);
    // Inverted, the circle is where the dimming is left out instead of where it is drawn.
    clip_->setInverted(true);
    clip_->addChild(dim_.get());
    addChild(clip_.get(), zOrder);
}

void NewTeachingLayer::placeFrame(int positionType, float controlHeight) {
    if (positionType == 0) {
        frame_->setPosition(Vec2(window_.width / 2, window_.height / 2));
    } else if (positionType == 1) {
        frame_->setPosition(Vec2(window_.width / 2, 430));
        hand_->runAction(bounceForever(3, 40, 4));
    } else {
        // Position type 2, and whatever is not 0 or 1, turns the hand round and puts it below the
        // control with the frame under it. With the hand at y 300 and a control 60 high, the hand
        // goes to 300 - 170 - 30 + 28 = 128 and the frame to 48.
        hand_->runAction(bounceForever(3.5f, 55, 4));
        hand_->setRotation(180);
        hand_->setPosition(Vec2(hand_->getPositionX(), hand_->getPositionY() - 170 - controlHeight / 2 + 28));
        frame_->setPosition(Vec2(window_.width / 2, hand_->getPositionY() - 80));
    }
    if (!frame_->getParent()) addChild(frame_.get(), 4);
}

void NewTeachingLayer::addText(int textIndex, int tag) {
    QLBTTFLabel* text = QLBTTFLabel::create(NewTeachingManager::textAt(textIndex), QLBTTFLabel::kFontFile, 18);
    if (!text) return;
    const Size frame = frame_->getContentSize();
    // Anchored at its left edge, the text starts a tenth of the way into the frame and is centred
    // in height, however many lines it has.
    text->setAnchorPoint(Vec2(0, 0.5f));
    text->setColor(Color3B{43, 29, 58});
    text->setPosition(Vec2(0.1f * frame.width, 0.5f * frame.height));
    frame_->addChild(text, 1, tag);
}

// --- The tilt lesson -----------------------------------------------------------------------------

void NewTeachingLayer::showTiltLesson(Node* parent, std::function<void()> startRun) {
    traceName_ = "teaching-tilt";
    startRun_ = std::move(startRun);
    // Registered here and flagged before the layer is added, so that onEnter does not register it
    // a second time. startRun must not be empty, or the touch handlers would take this for a
    // spotlight.
    TouchDispatcher::shared().addTargetedDelegate(this, kTiltTouchPriority, true);
    touchRegistered_ = true;
    moving_ = true;
    frame_->setPosition(Vec2(window_.width / 2, 0.4f * window_.height));
    addChild(frame_.get(), 4);
    addText(1, kTextTag);
    parent->addChild(this, 1000);
    const Size frame = frame_->getContentSize();
    SpriteNode* arrows = frameSprite("howtoplay-arrows.png");
    arrows->setPosition(Vec2(0.5f * frame.width, 1.15f * frame.height));
    frame_->addChild(arrows, 1, kArrowsTag);
    SpriteNode* phone = frameSprite("howtoplay-phone.png");
    const Size a = arrows->getContentSize();
    // The phone turns about the middle of its bottom edge. Lowering it by half its height centres
    // it on the arrows: with arrows 100 high and a phone 60 high, the bottom is at 20 and the
    // middle at 50.
    phone->setAnchorPoint(Vec2(0.5f, 0));
    phone->setPosition(Vec2(a.width / 2 + 2, a.height / 2 - phone->getContentSize().height / 2));
    // Starts at the angle where each cycle ends, so the rocking repeats without a jump.
    phone->setRotation(40);
    phone->runAction(RepeatForever::create(Sequence::create({EaseExponentialInOut::create(RotateTo::create(0.75f, -40)),
                                                             EaseExponentialInOut::create(RotateTo::create(0.75f, 40))})));
    arrows->addChild(phone, 1, kPhoneTag);
    NotificationHub::shared().addObserver(this, notification::moveFinsh, [this](Ref*) { onMoveFinished(); });
}

// Ends the waiting part once: the phone vanishes with the arrows it is a child of, the text
// changes to the next one, and clearing moving_ lets the next touch be claimed.
void NewTeachingLayer::onMoveFinished() {
    if (Node* arrows = frame_->getChildByTag(kArrowsTag)) arrows->setVisible(false);
    moving_ = false;
    NotificationHub::shared().removeObserver(this, notification::moveFinsh);
    if (auto* text = dynamic_cast<QLBTTFLabel*>(frame_->getChildByTag(kTextTag))) text->setString(NewTeachingManager::textAt(2));
    ui_trace::record(traceName_, "end");
}

// --- Touches -------------------------------------------------------------------------------------

bool NewTeachingLayer::ccTouchBegan(Touch* touch) {
    if (!isVisible()) return false;
    if (startRun_) return !moving_;  // the tilt lesson: the game's own touches pass until it is learnt
    // A spotlight: touches inside the circle go on to the control, the rest are swallowed.
    const Vec2 at = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    // True claims the touch, and the dispatcher then swallows it. With a radius of 40, a touch 30
    // away gives false and reaches the control, while one 50 away stops here.
    return at.distance(spotCentre_) > spotRadius_;
}

void NewTeachingLayer::ccTouchEnded(Touch*) {
    if (!startRun_ || moving_) return;
    // The callback is moved out first and the layer kept alive by keep, because removeFromParent
    // may drop the last other reference. The run starts only after the lesson has left the scene.
    std::function<void()> startRun = std::move(startRun_);
    startRun_ = nullptr;
    TouchDispatcher::shared().removeDelegate(this);
    // Cleared so that onExit, called by the removal below, does not remove the delegate again.
    touchRegistered_ = false;
    RefPtr<NewTeachingLayer> keep(this);
    removeFromParent();
    startRun();
}

void NewTeachingLayer::onEnter() {
    Layer::onEnter();
    // A spotlight registers here; a tilt lesson has already done so. After onExit has cleared the
    // flag, entering again registers the layer anew.
    if (!touchRegistered_) {
        TouchDispatcher::shared().addTargetedDelegate(this, kSpotlightTouchPriority, true);
        touchRegistered_ = true;
    }
    ui_trace::record(traceName_, "show");
}

void NewTeachingLayer::onExit() {
    if (touchRegistered_) {
        TouchDispatcher::shared().removeDelegate(this);
        touchRegistered_ = false;
    }
    ui_trace::record(traceName_, "hide");
    Layer::onExit();
}

}  // namespace zl
