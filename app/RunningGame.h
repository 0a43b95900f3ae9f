// RunningGame: what the application's background and foreground hooks need of a run. The game
// scene implements it; the application finds it among the scenes without knowing its class.
#pragma once

namespace zl {

/// A scene that holds a run which can be paused and resumed from the outside.
class RunningGame {
public:
    virtual ~RunningGame() = default;
    /// Pauses the run (world, interface, music).
    virtual void pauseGame() = 0;
    /// Shows or hides the home button of the pause screen.
    virtual void setHomeButton(bool visible) = 0;
    virtual bool isPaused() const = 0;
    /// Coming back from the background while paused: the run decides whether to resume.
    virtual void homeResumeGame() = 0;
};

}  // namespace zl
