// AdventureInfoUI: the adventure overview: the three tasks of the current mission, the score
// multiplier finishing it brings, and the award once every mission is done. It has a look of
// its own inside the award sequence (the tasks slide in under "new adventures unlocked").
// Created by name ("AdventureInfoUI"), it is a scene of its own that "ok" pops; inside the
// pause menu it is a panel (its pause look has no "ok").
#pragma once

#include "app/QLBScene.h"
#include "screens/award/AwardScreen.h"

namespace zl {

class AwardDelegate;

/// The adventure overview screen.
class AdventureInfoUI : public QLBScene, public AwardScreen {
public:
    static constexpr char kLayout[] = "gui-adventures-info.json";
    static constexpr char kPauseLayout[] = "gui-adventures-info-pause.json";
    /// Seconds between the task cards sliding in, and of each slide.
    static constexpr float kSlideStagger = 0.15f, kSlideSeconds = 0.3f;

    /// The overview reporting to `delegate` (null: "ok" pops the scene); the pause look while
    /// the settings say a run is on ("IsInGame"). Null when the layout does not load.
    static AdventureInfoUI* create(AwardDelegate* delegate = nullptr);
    bool initWithDelegate(AwardDelegate* delegate);
    /// Created by name: without a delegate.
    bool init() override { return initWithDelegate(nullptr); }
    static void registerClass();

    /// The look inside the award sequence: no run picture, the honeycomb only when asked, the
    /// "new adventures" title, and the task cards sliding in from the left.
    void useRewardSequenceLook(bool showTiles);
    /// The multiplier text: "x<count + 1>" from a count of 2 up, else "x2".
    static std::string multiplierText();

    void onEnter() override;
    void onExit() override;
    const std::string& getLayoutFile() const { return layoutFile_; }

private:
    void onButton(Ref* object);

    AwardDelegate* delegate_ = nullptr;
    std::string layoutFile_;
};

}  // namespace zl
