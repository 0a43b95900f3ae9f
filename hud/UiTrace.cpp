/*
 * Passes one interface change to the shared trace as a "ui" record, doing nothing while the trace
 * is closed.
 */
#include "hud/UiTrace.h"

#include "platform/base/Trace.h"

namespace zl::ui_trace {

void record(const std::string& name, const char* change, const std::string& sku) {
    Trace& trace = Trace::shared();
    if (!trace.isOpen()) return;
    if (sku.empty()) trace.record("ui", {{"name", name}, {"change", std::string(change)}});
    else trace.record("ui", {{"name", name}, {"change", std::string(change)}, {"sku", sku}});
}

}  // namespace zl::ui_trace
