// UiTrace: the trace's "ui" records, one each time a panel, popup, toast or timer of the
// run's interface starts, shows, hides or ends.
#pragma once

#include <string>

namespace zl::ui_trace {

/// {"kind":"ui","name":name,"change":change} (with "sku" when one is given).
void record(const std::string& name, const char* change, const std::string& sku = {});

}  // namespace zl::ui_trace
