#include "tools/lint/ContentLinter.h"

#include <cstdlib>

#include "app/QLB2d.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Ref.h"
#include "platform/loop/LaunchOptions.h"
#include "tools/lint/DefinitionLint.h"
#include "tools/lint/LayoutLint.h"
#include "tools/lint/LintContext.h"
#include "tools/lint/LuckyBoxLint.h"
#include "tools/lint/MissionLint.h"
#include "tools/lint/ResourceLint.h"
#include "tools/lint/ThemeLint.h"
#include "tools/lint/WorldLint.h"

namespace zl {

LintReport lintContent() {
    QLB2d::sharedInstance();  // the game's search directories, installed once
    Dictionary::forgetReportedWrongKinds();  // every run reports every problem of its pack
    LintReport report;
    LintContext context(report);
    lintDefinitions(context);
    lintPatterns(context);
    lintWorlds(context);
    lintThemes(context);
    lintLayouts(context);
    lintMissions(context);
    lintCatalog(context);
    lintParticleLists(context);
    lintAtlases(context);
    lintLoadingLists(context);
    lintLocalization(context);
    lintLuckyBoxes(context);
    return report;
}

int runContentLinter(std::FILE* out) {
    const LintReport report = lintContent();
    report.print(out);
    return report.empty() ? 0 : 1;
}

bool applyContentLinterOptions(const LaunchOptions& options) {
    if (!options.lint) return true;
    const int status = runContentLinter(stdout);
    std::fflush(stdout);
    AutoreleasePool::shared().clear();  // what the checks made is freed before the early exit
    std::exit(status);  // the linter is the whole run: no window, no scene
}

void installContentLinter() { addLaunchOptionsStep(&applyContentLinterOptions); }

}  // namespace zl
