// ObjFromName: the class factory. Content files name the class of every widget and every
// behaviour action they describe; this registry turns such a name into a new object.
//
// Each registrable class has a creator `create<ClassName>` that returns a new, autoreleased,
// uninitialised instance, and registers it once under its class name. Registration runs from
// each module's registration function at program load (app/ProgramLoad.h): static
// initialisers in static libraries are dropped by the linker when nothing else refers to
// their object file, so the program calls the registrations explicitly.
// Main thread only; the registry is filled before the first lookup.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Ref.h"

namespace zl {

/// The process-wide registry from class name to creator.
class ObjFromName {
public:
    /// Makes a new, autoreleased, uninitialised instance.
    using Creator = Ref* (*)();

    /// Adds (or replaces) the creator registered under `name`.
    static void Register(const std::string& name, Creator creator);
    /// A new instance of the class registered as `name` (exact, case-sensitive), or null
    /// when no class has that name.
    static Ref* Create(std::string_view name);
    /// Forgets the class registered as `name` (tests of what happens without a screen).
    static void Unregister(std::string_view name);
    /// Whether a class is registered under `name`.
    static bool isRegistered(std::string_view name);
    /// Every registered name, in name order (the content linter checks files against it).
    static std::vector<std::string> registeredNames();

    /// `new T()` autoreleased: the body of every `create<ClassName>`.
    template <class T>
    static Ref* newAutoreleased() {
        T* object = new T();
        object->autorelease();
        return object;
    }
};

}  // namespace zl

/// Declares, inside a class body, its creator `create<ClassName>()` and `registerClass()`,
/// which registers the creator under the class name the first time it runs (guarded by the
/// class's own flag).
#define ZL_REGISTRABLE_CLASS(ClassName)                                                  \
    static ::zl::Ref* create##ClassName() { return ::zl::ObjFromName::newAutoreleased<ClassName>(); } \
    static void registerClass() {                                                        \
        static bool registered = false;                                                  \
        if (registered) return;                                                          \
        registered = true;                                                               \
        ::zl::ObjFromName::Register(#ClassName, &ClassName::create##ClassName);           \
    }
