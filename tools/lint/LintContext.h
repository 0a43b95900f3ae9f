// LintContext: what every check of the content linter shares. Names are resolved the way the
// game resolves them (the FileSystem's search directories under the resource root); files are
// read without the engine's log lines, because a file that does not read is a problem to report.
// Atlases are read as property lists (frame names and aliases); every picture named is decoded
// once with the game's picture reader and let go at once, so nothing stays loaded.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "tools/lint/LintReport.h"

namespace zl {

/// Shared lookups and the report of one lint run.
class LintContext {
public:
    /// Lints the content under the FileSystem's resource root into `report`.
    explicit LintContext(LintReport& report);

    LintReport& report() { return report_; }
    /// Records a problem in `file` (a full path; reported relative to the resource root).
    void add(const std::string& file, const std::string& key, const std::string& problem);

    /// Runs `read`, one of the game's own readers, and records each line it logs (debug lines
    /// aside) as a problem of `file` (the file's full path shortened to its place in the pack).
    /// Lines containing `reportedElsewhere` (when given) are left out: the linter says those itself.
    void readWithGameReader(const std::string& file, const std::function<void()>& read,
                            std::string_view reportedElsewhere = {});

    /// The resource root directory ("." for the working directory).
    const std::string& root() const { return root_; }
    /// `fullPath` relative to the resource root.
    std::string relative(const std::string& fullPath) const;
    /// The full path of a regular file under the resource root (`relative` path), or "".
    std::string fileAtRoot(const std::string& relative) const;
    /// Every regular file below the resource-root directory `relative` whose name ends with
    /// `suffix`, in name order (none when the directory is missing).
    std::vector<std::string> filesBelow(const std::string& relative, const std::string& suffix) const;
    /// The directories directly inside the resource-root directory `relative`, in name order.
    std::vector<std::string> directoriesIn(const std::string& relative) const;

    /// The full path `name` resolves to through the content search, or "" when no file is there.
    std::string resolve(const std::string& name) const;
    /// The dictionary in the property list at `fullPath` (cached), or null. When it does not read
    /// and `reportFailure` is set, one problem is recorded against the file.
    Dictionary* readDictionary(const std::string& fullPath, bool reportFailure = true);

    /// Decodes the picture file at `fullPath` with the game's picture reader, once per picture,
    /// and records a problem against the picture when it does not decode.
    /// Returns whether it decodes.
    bool checkPicture(const std::string& fullPath);

    /// Whether the type has a definition file ("<type>.plist" through the content search).
    bool hasDefinition(const std::string& type) const;
    /// Whether `name` is a frame of the shared atlases.
    bool hasFrame(const std::string& name);
    /// Whether `name` is a frame of the atlas at `fullPath` (its frames read once).
    bool atlasHasFrame(const std::string& fullPath, const std::string& name);
    /// Whether the particle file `name` exists in the particle payload or in a theme's particles.
    bool hasParticleFile(const std::string& name) const;
    /// Whether an object sprite's picture `name` exists in a theme's directory (where the
    /// current theme looks it up) or through the content search.
    bool hasObjectPicture(const std::string& name) const;
    /// Decodes the picture of an object sprite, `name`, wherever it is found: in each theme's
    /// directory and through the content search.
    void checkObjectPicture(const std::string& name);
    /// Whether the sound effect `name` exists in the sound payload (".aac"/".aif" names mapped).
    bool hasSoundFile(const std::string& name) const;

    /// The shared atlases every frame name may come from.
    static const std::vector<std::string>& sharedAtlases();

private:
    const std::set<std::string>& atlasFrames(const std::string& fullPath);
    // The files `relative` names in the theme payloads ("dlc/payloads/<…theme.…>/relative").
    std::vector<std::string> inThemes(const std::string& relative) const;

    LintReport& report_;
    std::string root_;
    std::map<std::string, RefPtr<Dictionary>> dictionaries_;  // by full path; null: does not read
    std::map<std::string, std::set<std::string>> atlases_;    // frame names by atlas path
    std::map<std::string, bool> pictures_;                     // whether each picture decoded
};

/// A key path one level down: "events" + "onTick" → "events.onTick".
std::string lintKey(const std::string& parent, const std::string& child);
/// An array element's key path: "actions", 2 → "actions[2]".
std::string lintIndex(const std::string& parent, size_t index);
/// `text` in double quotes, for problem texts.
std::string quoted(const std::string& text);

}  // namespace zl
