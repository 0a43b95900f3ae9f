// AwardDelegate: what the screens of the award sequence tell the sequence when they close.
#pragma once

namespace zl {

class Node;

/// The owner of an award screen (the award sequence); screens without one close themselves.
class AwardDelegate {
public:
    virtual ~AwardDelegate() = default;
    /// The screen `screen` (a popup, a lucky box, the overview) was closed by the player.
    virtual void onClosed(Node* screen) = 0;
    /// The mission-complete screen was confirmed.
    virtual void onClosedMissionCompleteUI(Node* screen) { onClosed(screen); }
};

}  // namespace zl
