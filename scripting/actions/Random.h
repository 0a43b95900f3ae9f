// Random: runs one of several actions, chosen by weight.
// Keys: "actions" (Array of { "weight": int, "action": action definition }). The entries
// are ordered by weight once, in place; with a total weight below 1 every entry is equally
// likely (the strong random source), otherwise entry i is chosen with weight_i / total (the
// program's 48-bit generator).
#pragma once

#include "platform/base/Array.h"
#include "platform/base/RefPtr.h"
#include "world/GameObjectAction.h"

namespace zl::actions {

/// A weighted random choice.
class Random : public GameObjectActionInstant {
public:
    ZL_ACTION_CLASS(Random)

    /// Reseeds the generator with the time, sorts the entries and sums their weights.
    bool initWithDef(Dictionary* definition, GameObjectDef* def) override;
    void update(float t) override;
    /// The entry picked for a draw r in [0, total) (weighted case), or null.
    Dictionary* entryForDraw(long r) const;
    long getTotalWeight() const { return total_; }

private:
    RefPtr<Array> entries_;
    long total_ = 0;
};

}  // namespace zl::actions
