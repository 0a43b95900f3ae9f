// QLBBounceButton: the one push button of the game. It wraps a visual node (a picture, or a
// container of items), shrinks with a short bounce while a finger is on it, and when released
// inside posts "QLBBounceButtonClicked" with { "notificationName", "buttonName", "button" }.
// Screens never get a direct call from a button: they observe that notification and tell
// buttons apart by name (and by isButton when several screens may be open).
//
// Tracking: a touch is taken only when it starts inside the button's rectangle (grown by the
// "hpadding" and "vpadding" options); a button taller than wide reacts only in its lower 70 %.
// While the touch moves and ends, a rectangle three times as wide and high around the same
// centre counts as inside. The click is posted by the animation system on its next step,
// not inside the touch handler.
//
// Options read from the item's "misc" (keys matched as prefixes): "actionSound" (the click's
// sound file), "vpadding" and "hpadding" (pixels: divided by the content scale factor).
#pragma once

#include <string>

#include "app/ButtonSoundSource.h"
#include "gui/LayoutItemNode.h"
#include "gui/ObjFromName.h"
#include "gui/QLBCustomChildrenContainer.h"
#include "platform/input/TouchDelegate.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeAction.h"

namespace zl {

/// A push button around a visual node.
class QLBBounceButton : public Node,
                        public TouchDelegate,
                        public QLBCustomChildrenContainer,
                        public LayoutItemNode,
                        public ButtonSoundSource {
public:
    ZL_REGISTRABLE_CLASS(QLBBounceButton)

    static constexpr float kBounceDuration = 0.01f;  // seconds
    static constexpr float kNormalScale = 1.0f;
    static constexpr float kPressedScale = 0.9f;
    /// The part of a tall button's height that reacts, from its bottom edge.
    static constexpr float kTallButtonReach = 0.7f;
    /// Buttons take touches after blockers (priority −128) and before layers.
    static constexpr int kTouchPriority = 0;

    /// A new button around `visual` (retained as its first child).
    static QLBBounceButton* createWithNode(Node* visual, const std::string& name = {});

    // --- State ---------------------------------------------------------------------------------
    /// A disabled button ignores new touches; a touch already tracked still completes.
    virtual bool getEnable() const { return enabled_; }
    virtual void setEnable(bool enabled) { enabled_ = enabled; }
    /// The "buttonName" of its clicks (the item's "name").
    virtual const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    /// The item's "id".
    virtual const std::string& getID() const { return id_; }
    virtual void setID(const std::string& id) { id_ = id; }
    /// The sound file its clicks play ("" for the default tap).
    std::string getActionSoundName() const override { return actionSound_; }
    void setActionSoundName(const std::string& sound) { actionSound_ = sound; }
    /// Extra reach around the button for touches, points.
    float getVerticalPadding() const { return verticalPadding_; }
    float getHorizontalPadding() const { return horizontalPadding_; }
    void setPadding(float horizontal, float vertical) { horizontalPadding_ = horizontal; verticalPadding_ = vertical; }
    /// The tracking rectangle of the current (or last) touch, world points.
    const Rect& getTouchRect() const { return touchRect_; }
    /// The visual node (the first child), or null for an empty button.
    Node* getVisualNode() const;

    // --- Building -------------------------------------------------------------------------------
    /// Initialises the button around `visual`: its size and position become the button's and
    /// the visual is centred inside. Enables the button.
    virtual bool initWithNode(Node* visual, const std::string& name);
    bool initWithNode(Node* visual) { return initWithNode(visual, std::string()); }
    /// From an item: the visual is a widget of the item's sub-class ("QLBSprite" by default)
    /// initialised from the same item, or a container of the item's "children". A visual class
    /// that is not registered leaves the button empty and disabled.
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;
    // Placeholders without the marker quad.
    bool initWithErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                        QLBGUILoadLayoutDelegate* delegate) override;
    bool initWithSizeErrorQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                            QLBGUILoadLayoutDelegate* delegate) override;
    /// Reads "actionSound", "vpadding" and "hpadding" from an option string.
    void readOptions(const std::string& misc);

    // --- Reactions ------------------------------------------------------------------------------
    /// A finger is on it: the press bounce (unless it is already running).
    virtual void pressed();
    /// The finger left: back to rest (unless the press bounce is running).
    virtual void unpressed();
    /// Released inside: back to rest at once, then the click on the next animation step.
    virtual void activate();
    /// Posts "QLBBounceButtonClicked" for this button now.
    void postClickNotification();

    // --- Touches --------------------------------------------------------------------------------
    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

    // --- Copying --------------------------------------------------------------------------------
    /// The visual node, which holds the item children.
    Node* customChildrenContainer() const override { return getVisualNode(); }
    /// A new autoreleased button around a copy of the visual node without its children.
    Ref* shallowCopy() const override;
    /// A new button (count 1) around a copy of the visual node with copies of its children.
    Ref* copy() const override;

    void onEnter() override;
    void onExit() override;

    /// True when `container` is `node`'s parent or, with `recursive`, any of its ancestors.
    static bool isButton(const Node* node, const Node* container, bool recursive);

protected:
    /// A new, uninitialised button of this one's kind (count 1), for copies.
    virtual QLBBounceButton* newButtonOfSameKind() const { return new QLBBounceButton(); }
    /// Gives `target` (initialised) this button's name, id, sound and padding.
    virtual void copySettingsTo(QLBBounceButton& target) const;
    /// True when the press bounce is running on this button.
    bool isPressAnimationRunning() const;
    /// A copy (count 1) without the visual's children.
    QLBBounceButton* makeShallowCopy() const;

private:
    bool enabled_ = false;
    std::string name_;
    std::string id_;
    // The bounces, made on the first press: most buttons of a list are never pressed.
    NodeAction* pressAction();
    NodeAction* releaseAction();
    bool built_ = false;  // initWithNode took a visual
    RefPtr<NodeAction> releaseAction_;
    RefPtr<NodeAction> pressAction_;
    float bounceDuration_ = kBounceDuration;
    float normalScale_ = kNormalScale;
    float pressedScale_ = kPressedScale;
    std::string actionSound_;
    float verticalPadding_ = 0;
    float horizontalPadding_ = 0;
    Rect touchRect_;
};

}  // namespace zl
