// The actions that change the run's score: ModifyScore ("amount", the scripted total),
// AddPointsToScore ("value", raw points), SetDesignerScoreMultiplier and SetCoinMultiplier
// ("value"), and the named additive and multiplicative multipliers ("name", "value"). A value
// of 0 registers or sets nothing. They reach the score keeper through RunScore.
#pragma once

#include <string>

#include "world/GameObjectAction.h"

namespace zl::actions {

/// Adds "amount" to the scripted total.
class ModifyScore : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(ModifyScore)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    int amount_ = 0;
};

/// Sets the designer multiplier to "value" (unless it is 0).
class SetDesignerScoreMultiplier : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(SetDesignerScoreMultiplier)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;
    virtual double getValue() const { return value_; }
    virtual void setValue(double value) { value_ = value; }

protected:
    double value_ = 0;
};

/// Adds "value" raw points.
class AddPointsToScore : public SetDesignerScoreMultiplier {
public:
    ZL_ACTION_CLASS(AddPointsToScore)
    void update(float t) override;
};

/// Reads "value" and changes nothing: no script sets the coin multiplier.
class SetCoinMultiplier : public SetDesignerScoreMultiplier {
public:
    ZL_ACTION_CLASS(SetCoinMultiplier)
    void update(float t) override {}
};

/// Registers the additive multiplier "name" with "value" (unless it is 0).
class AddAdditiveMultiplier : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(AddAdditiveMultiplier)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    std::string name_;
    double value_ = 0;
};

/// Removes the additive multiplier "name".
class RemoveAdditiveMultiplier : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(RemoveAdditiveMultiplier)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;

private:
    std::string name_;
};

/// Registers the multiplicative multiplier "name" with "value" (unless it is 0).
class AddMultiplicativeMultiplier : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(AddMultiplicativeMultiplier)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;
    virtual const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }
    virtual double getValue() const { return value_; }
    virtual void setValue(double value) { value_ = value; }

private:
    std::string name_;
    double value_ = 0;
};

/// Removes the multiplicative multiplier "name".
class RemoveMultiplicativeMultiplier : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(RemoveMultiplicativeMultiplier)
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;
    virtual const std::string& getName() const { return name_; }
    virtual void setName(const std::string& name) { name_ = name; }

private:
    std::string name_;
};

}  // namespace zl::actions
