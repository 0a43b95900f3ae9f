// MissionCompleteLayer: the celebration of a finished mission: its three tasks ticked off one
// after another, the box its rewards hold, and the score multiplier moving up by one. Its "ok"
// gives the player the queued rewards.
#pragma once

#include <string>

#include "gui/QLBModalLayer.h"
#include "screens/award/AwardScreen.h"

namespace zl {

class AwardDelegate;

/// The mission-complete screen.
class MissionCompleteLayer : public QLBModalLayer, public AwardScreen {
public:
    /// Seconds before the multiplier moves, its move, and its growth.
    static constexpr float kMultiplierWait = 3.5f, kMultiplierMove = 0.5f, kMultiplierGrow = 1.0f;

    /// The screen from "<name>.json" of the interface payload, reporting to `delegate`; null
    /// when the layout does not load.
    static MissionCompleteLayer* create(const std::string& name, AwardDelegate* delegate);
    bool initWithLayoutNamed(const std::string& name);

    void handleButtonWithNotification(Ref* object) override;
    void onEnter() override;
    void onExit() override;

    /// The wager the queued rewards hold (a super lucky box before a lucky box), or "".
    static std::string queuedWager();
    /// The multiplier text before ("x<count>", at least x1) and after ("x<count + 1>") the move.
    static std::string multiplierBefore();
    static std::string multiplierAfter();

private:
    void celebrate();

    std::string layoutFile_;
    AwardDelegate* delegate_ = nullptr;
};

}  // namespace zl
