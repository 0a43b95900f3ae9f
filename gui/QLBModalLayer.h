// QLBModalLayer: the base of popups over a screen (the pause menu, the mission panel, the
// lucky box). It hears button clicks only while it is visible, so a hidden popup never reacts
// to buttons that share names with the screen below. Subclasses override
// handleButtonWithNotification; showing and hiding go through setVisible.
//
// ZLModalLayer: a modal layer that enters by sliding up from below the screen with an elastic
// ease, and tells its delegate when it closes.
#pragma once

#include "app/QLBScene.h"
#include "gui/QLBGUILoadLayoutDelegate.h"

namespace zl {

/// A popup that observes button clicks while visible.
class QLBModalLayer : public QLBScene, public QLBGUILoadLayoutDelegate {
public:
    static QLBModalLayer* create();
    ~QLBModalLayer() override;

    bool init() override;
    /// A click while the layer is visible (default: nothing).
    virtual void handleButtonWithNotification(Ref* object) {}
    /// Shown: starts observing clicks. Hidden: stops.
    virtual void onShowLayer();
    virtual void onHideLayer();
    /// Observe / stop observing "QLBBounceButtonClicked".
    virtual void enableUserInteraction();
    virtual void disableUserInteraction();
    virtual void swallowTouches() {}

    /// Hiding a visible layer calls onHideLayer, showing a hidden one onShowLayer.
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;
};

/// What a sliding modal layer tells when it closes.
class ZLModalLayerDelegate {
public:
    virtual ~ZLModalLayerDelegate() = default;
    virtual void onClosed() {}
};

/// A modal layer that slides up into place.
class ZLModalLayer : public QLBModalLayer {
public:
    /// Seconds the entry slide takes, and the elastic ease's period.
    static constexpr float kSlideDuration = 0.5f;
    static constexpr float kSlidePeriod = 1.1f;

    static ZLModalLayer* create();

    /// Remembers `delegate` (not retained), adds the layer to `parent` one window height below
    /// its place and slides it to (0, 0): startAction, the slide, endAction.
    virtual void addToParent(Node* parent, ZLModalLayerDelegate* delegate);
    /// Run before / after the entry slide (nothing by default).
    virtual void startAction() {}
    virtual void endAction() {}

    ZLModalLayerDelegate* getDelegate() const { return delegate_; }
    void setDelegate(ZLModalLayerDelegate* delegate) { delegate_ = delegate; }

protected:
    ZLModalLayerDelegate* delegate_ = nullptr;
};

}  // namespace zl
