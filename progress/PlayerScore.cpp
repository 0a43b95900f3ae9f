/*
 * Keeps the score, coins and multiplier of a run and passes gains on to the adventures. init()
 * creates the two dictionaries that reset() empties, so it has to come first; instance() sees to
 * that. reset() suspends scoring until the jump-off notification, after which points flow from
 * addPointsToScore() through addRawPointsToScore() into the base score, the score and the progress
 * reports. Registering or removing a named multiplier recomputes the factor, which affects later
 * points only. At game over the height is derived from the base score and stored if it is a
 * record.
 */
#include "progress/PlayerScore.h"

#include <cmath>
#include <cstdint>

#include "app/Globals.h"
#include "app/SettingsManager.h"
#include "bridge/Analytics.h"
#include "bridge/Rate.h"
#include "goods/VGSInventory.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/events/NotificationHub.h"
#include "progress/Adventures.h"
#include "progress/ScoreManager.h"
#include "world/RunHooks.h"

namespace zl {

namespace {

// Never destroyed: the keeper must not outlive the notification hub at exit.
RefPtr<PlayerScore>& singleton() {
    static auto* score = new RefPtr<PlayerScore>();
    return *score;
}

void storeGlobal(const std::string& name, double value) {
    Globals::sharedInstance()->storeVariableToGlobal(String::createWithFormat("%f", value), name);
}

// A value stored under a name, as the double it was written from ("%f"); 0 when unreadable.
double valueOf(const Ref* item) {
    const String* text = dynamic_cast<const String*>(item);
    return text ? text->doubleValue() : 0;
}

// Truncates toward zero; a negative intermediate becomes 0 (the multiplier is unsigned).
uint32_t wholeNonNegative(double x) { return x > 0 ? static_cast<uint32_t>(x) : 0; }

}  // namespace

PlayerScore* PlayerScore::instance() {
    RefPtr<PlayerScore>& score = singleton();
    if (!score) {
        // Stored before init() runs, so a nested instance() call finds this object and does not
        // create a second one. RunScore gets it only once it is initialised.
        score = RefPtr<PlayerScore>::adopt(new PlayerScore());
        score->init();
        RunScore::install(score.get());
    }
    return score.get();
}

void PlayerScore::purgeInstance() {
    // Only this keeper is uninstalled; another RunScore put in its place stays. The comparison
    // needs the pointer, so it comes before the reset.
    if (RunScore::shared() == singleton().get()) RunScore::install(nullptr);
    singleton().reset();
}

void PlayerScore::modifyScore(int amount) { ScoreManager::sharedInstance()->modifyScore(amount); }

PlayerScore::~PlayerScore() { NotificationHub::shared().removeAllObservers(this); }

void PlayerScore::installRunHooks() {
    // The hooks look up the singletons on every call and capture no pointer, so they keep working
    // after purgeInstance().
    RunHooks& hooks = RunHooks::shared();
    hooks.reportProgress = [](const std::string& verb, const std::string& subject, const std::string& increment) {
        Adventures::postAdventuresNotification(verb, subject, "", increment);
    };
    hooks.addPointsToScore = [](double points) { PlayerScore::instance()->addPointsToScore(points); };
    hooks.resetScore = [] { PlayerScore::instance()->reset(); };
    hooks.bankRun = [] {
        // Pays out the full count without clearing it; reset() does that, so this hook belongs
        // once to each run.
        VGSInventory::modifyCurrency("com.fernwick.zorblift2.coins", PlayerScore::instance()->getCoinsCollected());
        Adventures::sharedInstance()->saveMissionProgress();
        Adventures::sharedInstance()->setRunOver(true);
    };
    hooks.saveProgress = [] { Adventures::sharedInstance()->saveMissionProgress(); };
    hooks.loadProgress = [] { Adventures::sharedInstance()->loadMissionProgress(); };
    hooks.usageEvent = [](int number) { Analytics::trackCustomEvent(number); };
    hooks.countGameForRating = [] { Rate::getInstance()->increaseEnterGameTimes(); };
}

bool PlayerScore::init() {
    additive_ = Dictionary::create();
    multiplicative_ = Dictionary::create();
    designerMultiplier_ = 1.0;
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    bestScore_ = settings->getDoubleForKey(kBestScoreKey);
    if (settings->getStringForKey(kHighestHeightKey).empty()) settings->setStringForKey(kHighestHeightKey, "0");
    Globals::sharedInstance()->storeVariableToGlobal(String::create("0"), "sessionHighScore");
    Globals::sharedInstance()->storeVariableToGlobal(String::create("0"), "lastRunScore");
    // Runs before the observers are added and leaves scoring suspended, so points have to wait for
    // the first jump-off.
    reset();
    NotificationHub& hub = NotificationHub::shared();
    hub.addObserver(this, "QLBGameJumpOff", [this](Ref*) { onJumpOff(); });
    hub.addObserver(this, "GameOverMan!", [this](Ref*) { onGameOver(); });
    return true;
}

void PlayerScore::reset() {
    additive_->removeAllObjects();
    multiplicative_->removeAllObjects();
    const int multiplierItems = VGSInventory::numberOfItem(kScoreMultiplierItem);
    // Owning 0 or 1 of the item gives a base of 1, owning 2 gives 2 and owning 3 gives 3.
    multiplierBase_ = multiplierItems >= 2 ? multiplierItems : 1;
    gemsToSaveMe_ = 1;
    designerMultiplier_ = 1.0;
    currentMultiplier_ = multiplierBase_;
    currentScore_ = baseScore_ = coinsCollected_ = 0;
    // Ownership is read from the limit: when no more doublers can be held, the player has one and
    // each coin counts as 2.
    coinDoubler_ = VGSInventory::canHaveMore(kCoinDoublerItem) ? 1 : 2;
    suspended_ = true;
    historyBestUpdated_ = false;
    trace("reset");
}

// With a designer multiplier of 1.5, 10 points become 15 raw points; onGameOver() divides this
// factor out again.
void PlayerScore::addPointsToScore(double points) { addRawPointsToScore(points * designerMultiplier_); }

// With raw 2.5 and a multiplier of 3, the base score grows by 2.5 and the score by 7.5. From empty
// carries, 2 is reported as altitude and 7 as score, and 0.5 stays in each carry.
void PlayerScore::addRawPointsToScore(double raw) {
    if (suspended_) return;
    baseScore_ += raw;
    reportWithCarry(raw, altitudeCarry_, "MaxAltitude", "");
    const double points = raw * currentMultiplier_;
    currentScore_ += points;
    reportWithCarry(points, scoreCarry_, "score", "points");
    trace("points");
}

// Reports the whole part of amount + carry; what is left over waits for the next report.
void PlayerScore::reportWithCarry(double amount, double& carry, const char* verb, const char* subject) {
    // Tasks count in whole numbers, so fractions are saved up: 2.75 with a carry of 0.5 makes
    // 3.25, reports 3 and keeps 0.25. A positive sum below 1 still posts a "0".
    const double sum = amount + carry;
    const double whole = std::trunc(sum);
    carry = sum > 0 ? sum - whole : sum;
    Adventures::postAdventuresNotification(verb, subject, "", formatString("%d", static_cast<int>(whole)));
}

void PlayerScore::addCoinsCollected(int count) {
    // With the doubler, 3 coins are added and reported as 6.
    const double coins = count * coinDoubler_;
    coinsCollected_ += coins;
    Adventures::postAdventuresNotification("collect", "coin", "", formatString("%d", static_cast<int>(std::floor(coins))));
    trace("coins");
}

int PlayerScore::getCoinsCollected() const { return static_cast<int>(std::floor(coinsCollected_)); }

void PlayerScore::setBestScore(double score) {
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    // The comparison uses the settings store, not the cached best. An equal score is no new best,
    // so a second call with the same score turns the update flag off again.
    const double stored = settings->getDoubleForKey(kBestScoreKey);
    if (score > stored) {
        bestScore_ = score;
        settings->setDoubleForKey(kBestScoreKey, score);
        historyBestUpdated_ = true;
    } else {
        bestScore_ = stored;
        historyBestUpdated_ = false;
    }
}

void PlayerScore::registerAdditiveMultiplierWithName(const std::string& name, double value) {
    // Removing first puts a re-registered name at the end: the order of last registration.
    additive_->removeObjectForKey(name);
    // The value is kept as text with six decimals, which valueOf() parses back on each
    // recalculation.
    additive_->setString(formatString("%f", value), name);
    calculateMultiplier();
}

void PlayerScore::registerMultiplicativeMultiplierWithName(const std::string& name, double value) {
    multiplicative_->removeObjectForKey(name);
    multiplicative_->setString(formatString("%f", value), name);
    calculateMultiplier();
}

void PlayerScore::unregisterAdditiveMultiplierWithName(const std::string& name) {
    additive_->removeObjectForKey(name);
    calculateMultiplier();
}

void PlayerScore::unregisterMultiplicativeMultiplierWithName(const std::string& name) {
    multiplicative_->removeObjectForKey(name);
    calculateMultiplier();
}

// Starts again from the base each time, so a value given to setCurrentMultiplier() lasts only
// until the next registration, removal or reset.
void PlayerScore::calculateMultiplier() {
    uint32_t m = wholeNonNegative(multiplierBase_);
    for (const auto& [name, value] : *additive_) m = wholeNonNegative(m + valueOf(value.get()));
    // These apply after all the sums: base 2, plus 1, times 2 gives 6. Each step drops its
    // fraction, so the order counts: 3 times 1.5 is cut to 4 and doubled to 8, while 3 times 2
    // times 1.5 gives 9.
    for (const auto& [name, value] : *multiplicative_) m = wholeNonNegative(m * valueOf(value.get()));
    currentMultiplier_ = m;
    trace("multiplier");
}

void PlayerScore::setPowerupWithKindsCount(const std::string& itemIdentifier) {
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    // The item identifier itself is the settings key, and reset() leaves the count alone, so it
    // adds up across runs.
    settings->setIntegerForKey(itemIdentifier, settings->getIntegerForKey(itemIdentifier) + 1);
}

int PlayerScore::getetPowerupWithKindsCount(const std::string& itemIdentifier) const {
    return SettingsManager::sharedSettingsManager()->getIntegerForKey(itemIdentifier);
}

void PlayerScore::onJumpOff() { suspended_ = false; }

void PlayerScore::onGameOver() {
    // Takes the designer factor out of the base score: 300 at a factor of 1.5 is a height of 200.
    // The factor used is the one set at game over, and a factor of 0 leaves the base undivided.
    const double height = designerMultiplier_ != 0 ? baseScore_ / designerMultiplier_ : baseScore_;
    storeGlobal("lastRunScore", height);
    Globals* globals = Globals::sharedInstance();
    const String* session = globals->getValueOfVariable("sessionHighScore");
    // A session value that is not there counts as 0, so any positive height replaces it.
    if (height > (session ? session->doubleValue() : 0)) storeGlobal("sessionHighScore", height);
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    // Only a new record updates the setting and the global variable; an equal height changes
    // neither.
    if (height > settings->getDoubleForKey(kHighestHeightKey)) {
        settings->setDoubleForKey(kHighestHeightKey, height);
        storeGlobal("lifetimeHighScore", height);
    }
}

void PlayerScore::trace(const char* what) const {
    Trace& t = Trace::shared();
    // Returns before the record is put together, so a closed trace costs little on these frequent
    // calls.
    if (!t.isOpen()) return;
    t.record("score", {{"change", std::string(what)},
                       {"score", currentScore_},
                       {"base", baseScore_},
                       {"coins", static_cast<long long>(getCoinsCollected())},
                       {"multiplier", currentMultiplier_}});
}

}  // namespace zl
