// QLBBounceToggle: a bounce button with an on/off state. Its "on" marker is the visual node's
// second child, shown exactly while the state is on. A click flips the state and bounces like
// any button; the marker is left to the observer of the click, which shows the state it wants
// with setBtnActivated. Created in code only.
//
// QLBToggle: a toggle that does not bounce; releasing it flips the state and the marker and
// posts the click at once, in the same frame.
#pragma once

#include "gui/QLBBounceButton.h"

namespace zl {

/// A bounce button with an on/off state.
class QLBBounceToggle : public QLBBounceButton {
public:
    static QLBBounceToggle* createWithNode(Node* visual, const std::string& name = {});

    /// The button's initialisation; the state starts on.
    bool initWithNode(Node* visual, const std::string& name) override;
    using QLBBounceButton::initWithNode;

    virtual bool getBtnIsActivated() const { return activated_; }
    /// Stores the state and shows the "on" marker (the visual's child 1) exactly when on.
    virtual void setBtnActivated(bool activated);
    /// The marker, or null when the visual has no second child.
    Node* getOnMarker() const;

    /// Flips the state, then the button's bounce and click.
    void activate() override;

protected:
    QLBBounceButton* newButtonOfSameKind() const override { return new QLBBounceToggle(); }
    void copySettingsTo(QLBBounceButton& target) const override;

    bool activated_ = false;
};

/// A toggle without bounce that reports each press at once.
class QLBToggle : public QLBBounceToggle {
public:
    ZL_REGISTRABLE_CLASS(QLBToggle)

    void pressed() override {}
    void unpressed() override {}
    /// Flips the state and the marker, then posts the click now.
    void activate() override;

protected:
    QLBBounceButton* newButtonOfSameKind() const override { return new QLBToggle(); }
};

}  // namespace zl
