/*
 * Reads the lucky-box configurations in a first pass and the CSV tables in a second. The order
 * matters: the first pass gathers the paths of the root tables, and the second looks each CSV up
 * in that set to choose between the game-table and the pay-table reader. Problems go to the
 * context, and a bad configuration does not stop the walk.
 */
#include "tools/lint/LuckyBoxLint.h"

#include <filesystem>
#include <set>
#include <string>

#include "goods/LuckyBoxGameTable.h"
#include "goods/LuckyBoxPayTable.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "tools/lint/LintContext.h"
#include "tools/lint/ValueKinds.h"

namespace zl {

namespace {

constexpr char kPayloads[] = "dlc/payloads";
constexpr char kConfigFile[] = "luckybox.plist";

}  // namespace

void lintLuckyBoxes(LintContext& context) {
    // The root tables the configurations name: every other table is a game's pay table.
    std::set<std::string> rootTables;
    for (const std::string& file : context.filesBelow(kPayloads, kConfigFile)) {
        // The whole name is compared, so "old-luckybox.plist" is passed over.
        if (std::filesystem::path(file).filename() != kConfigFile) continue;
        Dictionary* config = context.readDictionary(file);
        if (!config) continue;
        using K = ValueKind;
        lintValueKinds(context, file, "", *config,
                       {{"root-game-table", K::Text}, {"game-category", K::Text}, {"wager-skus", K::Array}});
        const std::string root = config->valueForKey("root-game-table")->text();
        const std::string path = (std::filesystem::path(file).parent_path() / root).generic_string();
        // An empty name is tested by itself, as the joined path would then be only the directory.
        if (root.empty() || context.fileAtRoot(context.relative(path)).empty()) {
            context.add(file, "root-game-table", "no root table " + quoted(root) + " beside the configuration");
            continue;
        }
        // Looked up below by exact text, so it must be spelled as filesBelow spells it.
        rootTables.insert(path);
    }
    for (const std::string& file : context.filesBelow(kPayloads, ".csv")) {
        const std::string text = FileSystem::shared().getStringFromFile(file);
        const bool root = rootTables.count(file) != 0;
        context.readWithGameReader(file, [&] {
            if (root) LuckyBoxGameTable::create(text, file);
            else LuckyBoxPayTable::create(text, file);
        });
    }
}

}  // namespace zl
