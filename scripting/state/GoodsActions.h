// The actions that change what the player owns or the acting object's health:
// ModifyCurrency ("currency", "amount") and ModifyInventory / SetInventory ("item", "amount")
// go to the inventory, which stores at once and applies its own rules; AddCoinsIventory counts
// "amount" toward the run's collected coins instead (the wallet gets them when the run is
// banked); ModifyHealth adds "amount" to the object's health.
#pragma once

#include <string>

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Adds "amount" of "currency" to the wallet.
class ModifyCurrency : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ModifyCurrency)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

protected:
    std::string currency_;
    int amount_ = 0;
};

/// Counts "amount" coins toward the run (the currency is not used).
class AddCoinsIventory : public ModifyCurrency {
public:
    ZL_ACTION_CLASS(AddCoinsIventory)
    void update(float t) override;
};

/// Adds "amount" of "item"; the shield boost is also reported to analytics.
class ModifyInventory : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ModifyInventory)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

protected:
    std::string item_;
    int amount_ = 0;
};

/// Brings the count of "item" to "amount" by applying the difference.
class SetInventory : public ModifyInventory {
public:
    ZL_ACTION_CLASS(SetInventory)
    void update(float t) override;
};

/// Adds "amount" to the acting object's health (nothing without "amount").
class ModifyHealth : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ModifyHealth)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    bool hasAmount_ = false;
    int amount_ = 0;
};

}  // namespace zl::actions
