// RunScore: the score keeper as the world's modules see it. The keeper itself lives above
// them (with the adventures it reports to) and installs itself here when it is created, so
// scripted actions reach it without depending on its module. Null until then.
#pragma once

#include <string>

namespace zl {

/// The operations on a run's score that scripts and the world use.
class RunScore {
public:
    virtual ~RunScore() = default;
    /// The installed keeper, or null.
    static RunScore* shared();
    static void install(RunScore* keeper);

    virtual void addPointsToScore(double points) = 0;
    virtual void addRawPointsToScore(double raw) = 0;
    virtual void addCoinsCollected(int count) = 0;
    virtual void registerAdditiveMultiplierWithName(const std::string& name, double value) = 0;
    virtual void registerMultiplicativeMultiplierWithName(const std::string& name, double value) = 0;
    virtual void unregisterAdditiveMultiplierWithName(const std::string& name) = 0;
    virtual void unregisterMultiplicativeMultiplierWithName(const std::string& name) = 0;
    virtual double getDesignerMultiplier() const = 0;
    virtual void setDesignerMultiplier(double multiplier) = 0;
    /// Adds to the plain scripted total ("ModifyScore").
    virtual void modifyScore(int amount) = 0;
};

}  // namespace zl
