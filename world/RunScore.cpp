#include "world/RunScore.h"

namespace zl {

namespace {
RunScore* installed = nullptr;  // not owned: the keeper lives for the process
}  // namespace

RunScore* RunScore::shared() { return installed; }
void RunScore::install(RunScore* keeper) { installed = keeper; }

}  // namespace zl
