// ModifyNumber: adds "amount" to a numeric variable in place. Keys: those of SetVariable plus
// "amount" (float, 0). The result is written with "%f" (six decimals). A current value with
// letters in it is not a number: the action then writes what it wrote last (or "value").
#pragma once

#include "scripting/actions/SetVariable.h"

namespace zl::actions {

/// Adds to one variable.
class ModifyNumber : public SetVariable {
public:
    ZL_ACTION_CLASS(ModifyNumber)

    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    double amount_ = 0;
    RefPtr<Ref> lastValue_;  // the value it last computed; "value" before any
    bool ownsLastValue_ = false;  // lastValue_ is a String this action made
};

}  // namespace zl::actions
