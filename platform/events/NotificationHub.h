// NotificationHub: named notifications delivered synchronously to their observers in the
// order they registered. An observer may add or remove observers (itself included) while a
// post is being delivered: those added then hear the next post, not this one; those removed
// then are not called again, not even later in this post.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zl {

class Ref;

/// The process's notification centre.
class NotificationHub {
public:
    using Handler = std::function<void(Ref* object)>;

    static NotificationHub& shared();

    /// Registers `handler` for `name` on behalf of `target` (the key for removal). With a
    /// `sender`, only posts whose object is that sender reach it. A target registering the
    /// same name twice with the same sender keeps its first registration.
    void addObserver(const void* target, const std::string& name, Handler handler, const Ref* sender = nullptr);
    /// Removes `target`'s registration for `name`.
    void removeObserver(const void* target, const std::string& name);
    /// Removes every registration of `target`; returns how many there were.
    int removeAllObservers(const void* target);

    /// Calls every observer of `name` with `object`, in registration order, and returns
    /// after the last one.
    void postNotification(const std::string& name, Ref* object = nullptr);

    /// Number of live registrations for `name` (for tests).
    size_t observerCount(const std::string& name) const;
    bool isObserving(const void* target, const std::string& name) const;

private:
    struct Observer {
        const void* target;
        std::string name;
        Handler handler;
        const Ref* sender;
        bool removed = false;
    };
    void markRemoved(const std::shared_ptr<Observer>& o);

    std::vector<std::shared_ptr<Observer>> observers_;
    int posting_ = 0;  // depth of nested posts; removals compact the list only at depth 0
};

}  // namespace zl
