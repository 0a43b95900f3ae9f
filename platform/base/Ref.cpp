/*
 * Carries out the delayed side of reference counting: autorelease queues a raw pointer and leaves
 * the count alone, and clear later calls release once per queued entry, so an object queued twice
 * loses two owners.
 */
#include "platform/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace zl {

Ref::~Ref() {
    if (weak_) weak_->object = nullptr;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().addObject(this);
    return this;
}

const std::shared_ptr<WeakControl>& Ref::weakControl() {
    if (!weak_) {
        weak_ = std::make_shared<WeakControl>();
        weak_->object = this;
    }
    return weak_;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
    // Releasing may free objects whose destructors autorelease others: drain until empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // Emptied before the loop, because a destructor that autoreleases appends to objects_ and
        // could invalidate its iterators.
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace zl
