// Ref: the intrusive reference count every engine object carries.
//
// A new object starts with a count of 1 owned by its creator. `autorelease` hands that
// ownership to the current AutoreleasePool, which releases it when the frame ends, so the
// static `create...` operations return objects that live until the end of the frame unless
// someone retains them. Weak handles (WeakRef) see the object disappear when it is freed.
// Main thread only: the count is not atomic.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

namespace zl {

struct WeakControl;

/// Base of every reference-counted engine object.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds one owner.
    void retain() {
        assert(referenceCount_ > 0 && "retain of a freed object");
        ++referenceCount_;
    }
    /// Drops one owner; frees the object when none is left.
    void release() {
        assert(referenceCount_ > 0 && "release of a freed object");
        if (--referenceCount_ == 0) delete this;
    }
    /// Hands one ownership to the current autorelease pool; returns this.
    Ref* autorelease();
    /// Number of owners, the pool's pending releases included.
    unsigned getReferenceCount() const { return referenceCount_; }
    /// A new object equal to this one (count 1, not autoreleased), or null when the kind
    /// cannot be copied.
    virtual Ref* copy() const { return nullptr; }
    /// Value equality where the kind defines one (texts, containers); identity otherwise.
    virtual bool isEqual(const Ref* other) const { return this == other; }

    /// The shared control block weak handles use (created on first request).
    const std::shared_ptr<WeakControl>& weakControl();
    /// The control block if weak handles asked for one already, else null (creates nothing).
    const WeakControl* existingWeakControl() const { return weak_.get(); }

private:
    unsigned referenceCount_ = 1;
    std::shared_ptr<WeakControl> weak_;
};

/// The flag weak handles read: cleared when the object is freed.
struct WeakControl {
    Ref* object = nullptr;
};

/// Holds the objects autoreleased during one frame and releases them when drained.
class AutoreleasePool {
public:
    /// The pool of the main thread.
    static AutoreleasePool& shared();

    void addObject(Ref* object);
    /// Releases every object added since the last drain, each once per autorelease.
    /// Objects autoreleased while draining are released in the same call.
    void clear();
    /// True while `object` has a pending release here (for tests and assertions).
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace zl
