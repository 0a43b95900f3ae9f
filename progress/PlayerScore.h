// PlayerScore: the one keeper of a run's numbers: the score and the raw altitude points behind
// it, the coins picked up, the named multipliers that turn raw points into score, the gem
// price of the next save-me, and the best score and highest height kept across runs.
//
// Every addition is also reported to the adventures as task progress. Points count only after
// the jump-off ("QLBGameJumpOff"); at "GameOverMan!" the run's height is published in the
// global variables "lastRunScore", "sessionHighScore" and "lifetimeHighScore".
#pragma once

#include <string>

#include "platform/base/RefPtr.h"
#include "world/RunScore.h"

namespace zl {

class Dictionary;

/// The score, coins and multipliers of the run (singleton).
class PlayerScore : public Ref, public RunScore {
public:
    static constexpr char kBestScoreKey[] = "com.fernwick.zorblift2.bestScore";
    static constexpr char kHighestHeightKey[] = "com.fernwick.zorblift2.highestHeight";
    static constexpr char kScoreMultiplierItem[] = "com.fernwick.zorblift2.score-multiplier";
    static constexpr char kCoinDoublerItem[] = "com.fernwick.zorblift2.coindoubler";

    /// The singleton, created and initialised on first use.
    static PlayerScore* instance();
    /// Forgets the singleton (tests: a new settings store). Its observers go with it.
    static void purgeInstance();
    /// Lets the world and the game scene reach the score, the adventures, the wallet and the
    /// platform side's usage events and rating counter without knowing these modules.
    static void installRunHooks();
    ~PlayerScore() override;

    /// Loads the best score, publishes the session values, resets and starts observing.
    bool init();
    /// Prepares a new run: multipliers emptied, base from the inventory, scoring suspended.
    void reset();

    /// Adds altitude points, scaled by the designer multiplier.
    void addPointsToScore(double points) override;
    /// Adds raw points: the base score grows by them and the score by them times the multiplier.
    void addRawPointsToScore(double raw) override;
    /// Adds picked-up coins (doubled with the coin doubler); counted even while suspended.
    void addCoinsCollected(int count) override;
    /// The whole coins collected this run.
    int getCoinsCollected() const;
    double getCurrentScore() const { return currentScore_; }
    double getBaseScore() const { return baseScore_; }
    double getBestScore() const { return bestScore_; }
    /// Raises the stored best when `score` beats it; records whether it did.
    void setBestScore(double score);

    void registerAdditiveMultiplierWithName(const std::string& name, double value) override;
    void registerMultiplicativeMultiplierWithName(const std::string& name, double value) override;
    void unregisterAdditiveMultiplierWithName(const std::string& name) override;
    void unregisterMultiplicativeMultiplierWithName(const std::string& name) override;
    /// Recomputes the whole-number multiplier from the base and the named multipliers.
    void calculateMultiplier();

    double getDesignerMultiplier() const override { return designerMultiplier_; }
    void setDesignerMultiplier(double m) override { designerMultiplier_ = m; }
    /// Adds to the ScoreManager's total.
    void modifyScore(int amount) override;
    double getCurrentMultiplier() const { return currentMultiplier_; }
    void setCurrentMultiplier(double m) { currentMultiplier_ = m; }
    int getGemsToSaveMe() const { return gemsToSaveMe_; }
    void setGemsToSaveMe(int gems) { gemsToSaveMe_ = gems; }
    bool getHistoryBestIsUpdate() const { return historyBestUpdated_; }
    void setHistoryBestIsUpdate(bool updated) { historyBestUpdated_ = updated; }
    int getPowerupTimes() const { return powerupTimes_; }
    void setPowerupTimes(int times) { powerupTimes_ = times; }
    /// Counts one more start of the power-up `itemIdentifier` in the settings store.
    void setPowerupWithKindsCount(const std::string& itemIdentifier);
    int getetPowerupWithKindsCount(const std::string& itemIdentifier) const;
    bool isScoringSuspended() const { return suspended_; }

    PlayerScore() = default;

private:
    void onJumpOff();
    void onGameOver();
    static void reportWithCarry(double amount, double& carry, const char* verb, const char* subject);
    void trace(const char* what) const;

    RefPtr<Dictionary> additive_, multiplicative_;  // name -> "%f" text
    double multiplierBase_ = 1;
    double currentScore_ = 0, baseScore_ = 0, bestScore_ = 0;
    double coinsCollected_ = 0, coinDoubler_ = 1;
    bool suspended_ = true;
    double altitudeCarry_ = 0, scoreCarry_ = 0;
    double designerMultiplier_ = 1;
    int gemsToSaveMe_ = 1;
    double currentMultiplier_ = 1;
    bool historyBestUpdated_ = false;
    int powerupTimes_ = 0;
};

}  // namespace zl
