// HighScorePopup: the popup that celebrates a new best score, with the selected character's
// picture and a share button; its "ok" hands control back to the award sequence.
#pragma once

#include "gui/QLBModalLayer.h"
#include "screens/award/AwardScreen.h"

namespace zl {

class AwardDelegate;

/// The new-high-score popup.
class HighScorePopup : public QLBModalLayer, public AwardScreen {
public:
    static constexpr char kLayout[] = "widget-newhighscore.json";

    /// A popup reporting to `delegate` (not retained); null when its layout does not load.
    static HighScorePopup* create(AwardDelegate* delegate);
    bool initWithDelegate(AwardDelegate* delegate);
    void handleButtonWithNotification(Ref* object) override;
    void onEnter() override;
    void onExit() override;

private:
    AwardDelegate* delegate_ = nullptr;
};

}  // namespace zl
