// RunHooks: what the world, its contact filter and the game scene ask of the modules above
// them (the score keeper, the adventures, the wallet and the tutorial). Those modules install
// the answers at start-up; without them a run still plays, scoring and reporting nothing,
// which is what tests of the world alone want.
#pragma once

#include <functional>
#include <string>

namespace zl {

class Game;
class Node;
class Scene;

/// The process's answers for a run from the score, adventures, goods and tutorial.
class RunHooks {
public:
    static RunHooks& shared();

    /// Adventure task progress: verb, subject, increment ("%d").
    std::function<void(const std::string&, const std::string&, const std::string&)> reportProgress;
    /// Altitude gained by the highest player (points).
    std::function<void(double)> addPointsToScore;
    /// A new run: the score keeper is reset.
    std::function<void()> resetScore;
    /// Game over: the run's coins go to the wallet, adventure progress is saved and the run is
    /// marked over.
    std::function<void()> bankRun;
    /// Loads the adventure progress (start-up of a run without the menus).
    std::function<void()> loadProgress;
    /// Saves the adventure progress (when a run is paused).
    std::function<void()> saveProgress;
    /// Whether the tutorial is over (shuffled tiers, tier "1" read as "2").
    std::function<bool()> tutorialIsOver;
    /// The tutorial takes over the start of a run (true: no help, no countdown).
    std::function<bool(Game*)> moveTeaching;
    /// Game over during the tutorial: the tutorial moves to its next step.
    std::function<void()> tutorialGameOver;
    /// A run started from the command line, without the menus that begin the tutorial: the
    /// tutorial counts as over.
    std::function<void()> skipTutorial;
    /// The toaster layer that lies over every scene, and switching its notices off and on.
    std::function<Node*()> toasterNode;
    std::function<void(bool)> suppressToasters;
    /// A usage event for the platform side (70: game scene entered, 71: paused).
    std::function<void(int)> usageEvent;
    /// One more game for the rating prompt.
    std::function<void()> countGameForRating;
    /// What follows a run when no award sequence does: a played window starts another run;
    /// unset (or null), the program ends.
    std::function<Scene*()> nextRun;

    void progress(const std::string& verb, const std::string& subject, const std::string& increment = "1") const {
        if (reportProgress) reportProgress(verb, subject, increment);
    }
    void points(double gained) const { if (addPointsToScore) addPointsToScore(gained); }
    bool isTutorialOver() const { return tutorialIsOver ? tutorialIsOver() : true; }
    /// Removes every answer (tests).
    void reset() { *this = RunHooks(); }
};

}  // namespace zl
