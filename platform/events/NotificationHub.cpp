#include "platform/events/NotificationHub.h"

#include <algorithm>

#include "platform/base/Trace.h"

namespace zl {

NotificationHub& NotificationHub::shared() {
    // Never destroyed: singletons that observe it may still unregister while the process exits.
    static NotificationHub* hub = new NotificationHub();
    return *hub;
}

void NotificationHub::addObserver(const void* target, const std::string& name, Handler handler, const Ref* sender) {
    for (const auto& o : observers_)
        if (!o->removed && o->target == target && o->name == name && o->sender == sender) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(handler), sender}));
}

void NotificationHub::markRemoved(const std::shared_ptr<Observer>& o) {
    o->removed = true;
    o->handler = nullptr;  // drops whatever the handler captured, even mid-post
}

void NotificationHub::removeObserver(const void* target, const std::string& name) {
    for (const auto& o : observers_)
        if (!o->removed && o->target == target && o->name == name) markRemoved(o);
    if (posting_ == 0)
        std::erase_if(observers_, [](const auto& o) { return o->removed; });
}

int NotificationHub::removeAllObservers(const void* target) {
    int removed = 0;
    for (const auto& o : observers_)
        if (!o->removed && o->target == target) {
            markRemoved(o);
            ++removed;
        }
    if (posting_ == 0)
        std::erase_if(observers_, [](const auto& o) { return o->removed; });
    return removed;
}

void NotificationHub::postNotification(const std::string& name, Ref* object) {
    Trace::shared().record("notification", {{"name", name}});
    // Deliver to the observers registered when the post began; the snapshot keeps each
    // record alive even if it is removed while we run.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& o : observers_)
        if (!o->removed && o->name == name && (!o->sender || o->sender == object)) snapshot.push_back(o);
    ++posting_;
    for (const auto& o : snapshot) {
        if (o->removed) continue;
        Handler handler = o->handler;  // a copy: the observer may remove itself while running
        handler(object);
    }
    if (--posting_ == 0)
        std::erase_if(observers_, [](const auto& o) { return o->removed; });
}

size_t NotificationHub::observerCount(const std::string& name) const {
    return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(),
        [&](const auto& o) { return !o->removed && o->name == name; }));
}

bool NotificationHub::isObserving(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
        [&](const auto& o) { return !o->removed && o->target == target && o->name == name; });
}

}  // namespace zl
