#include "app/ProgramLoad.h"

namespace zl {

namespace {

// One flag per module, so that a registration runs once however often the program asks.
struct RegistrationFlags {
    bool layoutWidgets = false;
    bool behaviourActions = false;
    bool adventureWidgets = false;
    bool hudWidgets = false;
    bool screenLists = false;
};

RegistrationFlags& flags() {
    static RegistrationFlags done;
    return done;
}

int runOnce(ClassRegistration registration, bool& done) {
    if (!registration || done) return 0;
    done = true;  // set first: a registration that asks again does not run twice
    registration();
    return 1;
}

}  // namespace

int runProgramLoad(const ModuleRegistrations& r) {
    RegistrationFlags& done = flags();
    int ran = 0;
    ran += runOnce(r.layoutWidgets, done.layoutWidgets);
    ran += runOnce(r.behaviourActions, done.behaviourActions);
    ran += runOnce(r.adventureWidgets, done.adventureWidgets);
    ran += runOnce(r.hudWidgets, done.hudWidgets);
    ran += runOnce(r.screenLists, done.screenLists);
    return ran;
}

}  // namespace zl
