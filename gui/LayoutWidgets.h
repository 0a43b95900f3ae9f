// LayoutWidgets: the gui module's registration of its class names in the class factory. The
// program passes registerLayoutWidgets as ModuleRegistrations::layoutWidgets (app/ProgramLoad.h).
#pragma once

namespace zl {

/// Registers every layout widget class of the gui module (once; later calls do nothing).
void registerLayoutWidgets();

}  // namespace zl
