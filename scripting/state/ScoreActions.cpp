/*
 * Turns scripted names and values into calls on the shared RunScore. Initialisation only stores
 * them; each update fetches the RunScore again and does nothing when there is none. Multipliers
 * are registered and removed under a name, so a removing action needs the same name as the one
 * that registered.
 */
#include "scripting/state/ScoreActions.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/RunScore.h"

namespace zl::actions {

namespace {
std::string nameKey(const Dictionary* d) { return d ? d->valueForKey("name")->text() : std::string(); }
// The fallback of 0 is also the value the multiplier actions skip, so one without a definition
// changes nothing.
double valueKey(const Dictionary* d) { return d ? d->numberForKey("value") : 0; }
}  // namespace

bool ModifyScore::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (definition) amount_ = definition->intForKey("amount");
    return true;
}

void ModifyScore::update(float) {
    if (RunScore* score = RunScore::shared()) score->modifyScore(amount_);
}

bool SetDesignerScoreMultiplier::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    // Stored through the virtual setter; AddPointsToScore and SetCoinMultiplier inherit this
    // reading of "value".
    setValue(valueKey(definition));
    return true;
}

void SetDesignerScoreMultiplier::update(float) {
    RunScore* score = RunScore::shared();
    // Skipping 0 leaves the multiplier set earlier in force, so a script cannot use 0 to wipe out
    // the score this way.
    if (score && getValue() != 0) score->setDesignerMultiplier(getValue());
}

void AddPointsToScore::update(float) {
    // Has no test for 0, unlike the multipliers: a value of 0 is handed on as 0 points.
    if (RunScore* score = RunScore::shared()) score->addRawPointsToScore(getValue());
}

bool AddAdditiveMultiplier::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    name_ = nameKey(definition);
    value_ = valueKey(definition);
    return true;
}

void AddAdditiveMultiplier::update(float) {
    RunScore* score = RunScore::shared();
    // A value of 0 does not unregister an earlier entry of that name; RemoveAdditiveMultiplier
    // does that.
    if (score && value_ != 0) score->registerAdditiveMultiplierWithName(name_, value_);
}

bool RemoveAdditiveMultiplier::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    name_ = nameKey(definition);
    return true;
}

void RemoveAdditiveMultiplier::update(float) {
    if (RunScore* score = RunScore::shared()) score->unregisterAdditiveMultiplierWithName(name_);
}

bool AddMultiplicativeMultiplier::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    setName(nameKey(definition));
    setValue(valueKey(definition));
    return true;
}

void AddMultiplicativeMultiplier::update(float) {
    RunScore* score = RunScore::shared();
    // Follows the additive version, but reads name and value through virtual getters that a
    // subclass may replace.
    if (score && getValue() != 0) score->registerMultiplicativeMultiplierWithName(getName(), getValue());
}

bool RemoveMultiplicativeMultiplier::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    setName(nameKey(definition));
    return true;
}

void RemoveMultiplicativeMultiplier::update(float) {
    if (RunScore* score = RunScore::shared()) score->unregisterMultiplicativeMultiplierWithName(getName());
}

}  // namespace zl::actions
