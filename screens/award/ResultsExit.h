// ResultsExit: where the results' "ok" leads: the loading scene towards the store. The one
// place that knows how the screens after the results are reached.
#pragma once

namespace zl {

/// Leaves the results for the store (or the main menu while no store exists; with neither,
/// the next run in a window, or the end of a headless program).
void leaveResultsForStore();

}  // namespace zl
