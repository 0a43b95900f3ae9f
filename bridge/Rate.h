// Rate: when to show the platform's rating prompt. It counts launches and runs in the settings
// store and asks on every fifth launch (main menu) and every third run (results screen),
// unless the player said never, or declined in that place.
#pragma once

namespace zl {

/// The rating prompt's counters and rules (singleton).
class Rate {
public:
    /// Where the prompt was last shown.
    enum Context { kMainMenu = 0, kResultScreen = 1 };

    static Rate* getInstance();

    /// At start-up: marks this launch as new and counts it ("IsFirstTimeIn", "LoginTimes").
    void initData();
    /// At each run start: counts it ("EnterGameTimes").
    void increaseEnterGameTimes();
    /// Main menu set-up: the prompt on a fifth launch, once per launch.
    void showRateInMainMenu();
    /// Results screen: the prompt on every third run.
    void showRateInResultScoreLayer();
    /// The prompt's answer: never asks again, or not again in the place it was shown.
    void setRateAnyMore(bool never);
    /// Re-reads the refusals from the settings store.
    void macthCanRate();
    /// Shows the platform's rating prompt.
    void showRateDialog();

    bool canRate() const { return canRate_; }
    bool refusedInMainMenu() const { return refusedMainMenu_; }
    bool refusedInResultScreen() const { return refusedResult_; }
    Context context() const { return context_; }

private:
    Rate();

    bool canRate_ = true;
    bool refusedMainMenu_ = false;
    bool refusedResult_ = false;
    Context context_ = kMainMenu;
};

}  // namespace zl
