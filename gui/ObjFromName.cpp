/*
 * Keeps one process-wide map from class name to creator function, which registration fills and
 * Create reads. There is no locking, so all calls belong on one thread.
 */
#include "gui/ObjFromName.h"

#include <map>

namespace zl {

namespace {

// Created on the first registration, whatever module registers first.
std::map<std::string, ObjFromName::Creator, std::less<>>& registry() {
    // The transparent comparator std::less<> lets find take a string_view without building a
    // string first.
    static std::map<std::string, ObjFromName::Creator, std::less<>> creators;
    return creators;
}

}  // namespace

void ObjFromName::Register(const std::string& name, Creator creator) {
    // A null creator is ignored, so Create can call whatever it finds without checking.
    if (creator) registry()[name] = creator;
}

Ref* ObjFromName::Create(std::string_view name) {
    const auto& creators = registry();
    const auto it = creators.find(name);
    return it == creators.end() ? nullptr : it->second();
}

void ObjFromName::Unregister(std::string_view name) {
    if (const auto it = registry().find(name); it != registry().end()) registry().erase(it);
}

bool ObjFromName::isRegistered(std::string_view name) {
    const auto& creators = registry();
    return creators.find(name) != creators.end();
}

std::vector<std::string> ObjFromName::registeredNames() {
    std::vector<std::string> names;
    names.reserve(registry().size());
    for (const auto& [name, creator] : registry()) names.push_back(name);
    return names;
}

}  // namespace zl
