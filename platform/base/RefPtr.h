// RefPtr: an owning handle that retains what it holds; WeakRef: a handle that does not own
// and reads as null once the object is freed (targets, spawners and other back references).
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

#include "platform/base/Ref.h"

namespace zl {

/// Owning pointer to a Ref: retains on store, releases on reset or destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { if (object_) object_->release(); }

    RefPtr& operator=(const RefPtr& other) { reset(other.object_); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) { reset(object); return *this; }

    /// Holds `object` (retained) and releases the previous one, in that order, so that
    /// storing the object already held is safe (and costs nothing).
    void reset(T* object = nullptr) {
        if (object == object_) return;
        if (object) object->retain();
        T* old = std::exchange(object_, object);
        if (old) old->release();
    }
    /// Takes over one ownership the caller already has (a fresh `new`), without a retain.
    static RefPtr adopt(T* object) { RefPtr p; p.object_ = object; return p; }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

/// Non-owning pointer to a Ref that reads as null once the object is gone.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) { reset(object); }
    WeakRef& operator=(T* object) { reset(object); return *this; }

    void reset(T* object = nullptr) {
        // Pointed at the object it last watched (an action started on its target again, frame
        // after frame), the control block is kept: no shared count changes hands. Cleared, it
        // keeps the block too and reads as null through typed_.
        if (object && !(control_ && control_->object == static_cast<Ref*>(object)))
            control_ = static_cast<Ref*>(object)->weakControl();
        typed_ = object;
    }
    /// The object, or null when it was freed or never set.
    T* get() const { return (control_ && control_->object) ? typed_ : nullptr; }
    /// Whether this handle is set to `object`, which the caller knows to be alive: its control
    /// block is the object's own. Reads the object, not the block.
    bool watches(const Ref* object) const {
        return object && typed_ && static_cast<const Ref*>(typed_) == object && control_ &&
               control_.get() == object->existingWeakControl();
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<WeakControl> control_;
    T* typed_ = nullptr;  // kept apart so a cast through virtual bases is done once
};

/// Allocates a T, runs its initialiser and autoreleases it; null when the initialiser fails.
/// `init` is a callable taking T& and returning bool (the two-phase creation of every kind).
template <class T, class Init>
T* createAutoreleased(Init&& init) {
    T* object = new T();
    if (!init(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace zl
