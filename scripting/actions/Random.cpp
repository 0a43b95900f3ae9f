/*
 * Picks one entry of a weighted list and runs its action on the acting object. initWithDef sorts
 * the list and caches the sum of the weights; update draws a number below that sum, and
 * entryForDraw finds the entry it falls in. The cached total must match the entries, so changed
 * weights need a new initWithDef.
 */
#include "scripting/actions/Random.h"

#include "platform/base/Array.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Random48.h"
#include "platform/base/String.h"
#include "platform/base/StrongRandom.h"
#include "world/GameObject.h"

namespace zl::actions {

namespace {

long weightOf(const Ref* entry) {
    const Dictionary* d = dynamic_cast<const Dictionary*>(entry);
    // An entry that is not a Dictionary weighs 0, so a weighted draw passes it over.
    return d ? d->intForKey("weight") : 0;
}

}  // namespace

bool Random::initWithDef(Dictionary* definition, GameObjectDef* def) {
    GameObjectActionInstant::initWithDef(definition, def);
    Random48& generator = Random48::shared();
    // The generator is shared, so this restarts the number series for its other users too.
    generator.srand48(Clock::shared().timeSeed());
    generator.lrand48();
    entries_ = definition ? definition->arrayForKey("actions") : nullptr;
    total_ = 0;
    if (!entries_) return true;
    // Stable exchange sort by weight, in the definition's own array.
    const size_t n = entries_->count();
    for (size_t pass = 0; pass + 1 < n; ++pass) {
        for (size_t i = 0; i + 1 < n - pass; ++i) {
            if (weightOf(entries_->objectAtIndex(i)) > weightOf(entries_->objectAtIndex(i + 1)))
                entries_->exchangeObjectAtIndex(i, i + 1);
        }
    }
    for (const RefPtr<Ref>& entry : *entries_) total_ += weightOf(entry.get());
    return true;
}

Dictionary* Random::entryForDraw(long r) const {
    if (!entries_) return nullptr;
    long cumulative = 0;
    for (const RefPtr<Ref>& entry : *entries_) {
        // With weights 1 and 3 the total is 4: draw 0 takes the first entry, draws 1 to 3 the
        // second.
        cumulative += weightOf(entry.get());
        if (cumulative > r) return dynamic_cast<Dictionary*>(entry.get());
    }
    return nullptr;
}

void Random::update(float t) {
    GameObject* object = getGameObject();
    if (!object || !entries_ || entries_->empty()) return;
    Dictionary* picked = nullptr;
    // This branch also keeps the modulo below from dividing by zero.
    if (total_ < 1) {
        picked = entries_->objectAtIndexAs<Dictionary>(StrongRandom::shared().next() % entries_->count());
    } else {
        picked = entryForDraw(Random48::shared().lrand48() % total_);
    }
    if (!picked) return;
    if (NodeAction* action = dynamic_cast<NodeAction*>(object->actionForDef(picked->dictionaryForKey("action"), definition_)))
        object->runAction(action);
}

}  // namespace zl::actions
