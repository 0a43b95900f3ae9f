/*
 * Applies scripted amounts to the inventory, the run's coins or the acting object's health.
 * Initialisation reads the keys, with 0 as the amount when there is no definition, and update
 * makes the change. Subclasses reuse the parent's key reading and replace only update.
 */
#include "scripting/state/GoodsActions.h"

#include "bridge/Analytics.h"
#include "goods/VGSInventory.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "world/RunScore.h"
#include "world/GameObject.h"

namespace zl::actions {

namespace {
constexpr char kShieldBoost[] = "com.fernwick.zorblift2.boosts.shield";
constexpr int kShieldAnalyticsEvent = 22;

int amountKey(const Dictionary* d) { return d ? d->intForKey("amount") : 0; }
}  // namespace

bool ModifyCurrency::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (definition) currency_ = definition->valueForKey("currency")->text();
    amount_ = amountKey(definition);
    return true;
}

void ModifyCurrency::update(float) { VGSInventory::modifyCurrency(currency_, amount_); }

void AddCoinsIventory::update(float) {
    // currency_ is read by the inherited initWithDef but plays no part here. With no shared
    // RunScore the coins are not counted.
    if (RunScore* score = RunScore::shared()) score->addCoinsCollected(amount_);
}

bool ModifyInventory::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    if (definition) item_ = definition->valueForKey("item")->text();
    amount_ = amountKey(definition);
    return true;
}

void ModifyInventory::update(float) {
    VGSInventory::modifyGameItem(item_, amount_);
    // One event per run whatever amount_ is, even if it is negative. SetInventory has its own
    // update and so sends none.
    if (item_ == kShieldBoost) Analytics::trackCustomEvent(kShieldAnalyticsEvent);
}

// The count is read when the action runs: holding 7 with amount_ 3 applies -4, and holding 3
// applies 0.
void SetInventory::update(float) { VGSInventory::modifyGameItem(item_, amount_ - VGSInventory::numberOfItem(item_)); }

bool ModifyHealth::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    // Keeps a missing key apart from an explicit 0, which still reaches modifyHealth.
    hasAmount_ = definition && definition->containsKey("amount");
    amount_ = amountKey(definition);
    return true;
}

void ModifyHealth::update(float) {
    GameObject* object = getGameObject();
    if (object && hasAmount_) object->modifyHealth(amount_);
}

}  // namespace zl::actions
