// ProgramLoad: the one-time set-up of the program before the application object exists. Each
// module that content files name classes of (layout widgets, behaviour actions, the adventure
// task widget, the heads-up and toaster widgets, the screens' scrolling lists) has one
// registration function that fills the class factory with its names; the program hands them
// here once, and each runs at most once per process, guarded by its own flag.
#pragma once

namespace zl {

/// One module's registration of its class names in the class factory.
using ClassRegistration = void (*)();

/// The registration function of each module, in the order they run; null for a module that
/// registers nothing (yet).
struct ModuleRegistrations {
    ClassRegistration layoutWidgets = nullptr;     // gui
    ClassRegistration behaviourActions = nullptr;  // scripting
    ClassRegistration adventureWidgets = nullptr;  // progress
    ClassRegistration hudWidgets = nullptr;        // hud
    ClassRegistration screenLists = nullptr;       // screens
};

/// Runs every given registration that has not run yet, in the order above. Returns how many ran.
int runProgramLoad(const ModuleRegistrations& registrations);

}  // namespace zl
