/*
 * Reads pattern and world dictionaries from the payload folders and reports wrong kinds, unknown
 * object types and names that lead to no file. Two independent passes walk the same folders:
 * lintPatterns goes through the contents of the pattern files, while lintWorlds checks that the
 * names in a world file can be found. Findings go to the LintContext passed through each call, and
 * a malformed list entry is reported and passed over so that the rest is still checked.
 */
#include "tools/lint/WorldLint.h"

#include <string>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "tools/lint/LintContext.h"
#include "tools/lint/ValueKinds.h"

namespace zl {

namespace {

constexpr char kPayloads[] = "dlc/payloads";
// The tier lists are always looked up in this world's patterns, whatever world names them.
constexpr char kTierWorld[] = "com.fernwick.zorblift2.world.prima";

// Goes through the groups and the objects of each, whatever the group is called; a file that
// cannot be read as a dictionary adds no finding here.
void lintPattern(LintContext& context, const std::string& file) {
    Dictionary* pattern = context.readDictionary(file);
    if (!pattern) return;
    using K = ValueKind;
    lintValueKinds(context, file, "", *pattern, {{"groups", K::Array}, {"header", K::Dictionary}});
    if (Dictionary* header = pattern->dictionaryForKey("header"))
        lintValueKinds(context, file, "header", *header, {{"width", K::Number}, {"height", K::Number}});
    Array* groups = pattern->arrayForKey("groups");
    bool hasObjectsGroup = false;
    // With no groups array the loop does not run, hasObjectsGroup stays false, and the missing
    // "objects" group is still reported below.
    for (size_t g = 0; groups && g < groups->count(); ++g) {
        auto* group = groups->objectAtIndexAs<Dictionary>(g);
        if (!group) {
            context.add(file, lintIndex("groups", g), "a group must be a dictionary");
            continue;
        }
        lintValueKinds(context, file, lintIndex("groups", g), *group, {{"name", K::Text}, {"objects", K::Array}});
        if (group->valueForKey("name")->text() == "objects") hasObjectsGroup = true;
        Array* objects = group->arrayForKey("objects");
        for (size_t i = 0; objects && i < objects->count(); ++i) {
            auto* entry = objects->objectAtIndexAs<Dictionary>(i);
            // Built from the inside out, so a finding names both positions, counted from zero:
            // with g = 1 and i = 3 it points to the fourth object of the second group.
            const std::string key = lintIndex(lintKey(lintIndex("groups", g), "objects"), i);
            if (!entry) {
                context.add(file, key, "an object entry must be a dictionary");
                continue;
            }
            const std::string type = entry->valueForKey("type")->text();
            if (!context.hasDefinition(type)) context.add(file, lintKey(key, "type"), "no definition for type " + quoted(type));
            lintValueKinds(context, file, key, *entry,
                           {{"type", K::Text}, {"x", K::Number}, {"y", K::Number}, {"z", K::Number}, {"rotation", K::Number}});
        }
    }
    if (!hasObjectsGroup) context.add(file, "groups", "no group named \"objects\"");
}

// The name is joined as written, so it must carry its file extension: world "w" and name "a.plist"
// are looked up as "w/patterns/a.plist".
void lintPatternName(LintContext& context, const std::string& file, const std::string& key, const std::string& world,
                     const std::string& name) {
    if (context.resolve(world + "/patterns/" + name).empty())
        context.add(file, key, "no pattern file " + quoted(name) + " in " + world + "/patterns");
}

// Findings are filed under `file`, but names are looked up in `world`, which need not be the world
// that file describes. An absent list adds no finding, so callers that need one test for it first.
void lintPatternList(LintContext& context, const std::string& file, Dictionary& definition, const std::string& listKey,
                     const std::string& world) {
    Array* names = definition.arrayForKey(listKey);
    for (size_t i = 0; names && i < names->count(); ++i)
        lintPatternName(context, file, lintIndex(listKey, i), world, names->stringAtIndex(i)->text());
}

void lintThemeName(LintContext& context, const std::string& file, const std::string& key, const std::string& sku) {
    if (context.fileAtRoot(std::string(kPayloads) + "/" + sku + "/theme.plist").empty())
        context.add(file, key, "no theme " + quoted(sku) + " (its theme.plist is missing)");
}

void lintWorld(LintContext& context, const std::string& file, const std::string& world) {
    Dictionary* definition = context.readDictionary(file);
    if (!definition) return;
    // An empty array passes, since only a null result is reported. This key is left out of the
    // kind table below because this test covers it.
    if (!definition->arrayForKey("patterns")) context.add(file, "patterns", "missing (an array of pattern files, may be empty)");
    using K = ValueKind;
    lintValueKinds(context, file, "", *definition,
                   {{"start-pattern", K::Text}, {"distance-between-patterns", K::Number}, {"pattern-width", K::Number},
                    {"physics", K::Dictionary}, {"pattern-difficulties", K::Array}, {"fever-themes", K::Array},
                    {"themes", K::Array}});
    if (Dictionary* physics = definition->dictionaryForKey("physics")) {
        lintValueKinds(context, file, "physics", *physics, {{"gravity", K::Dictionary}, {"ptm-ratio", K::Number}});
        if (Dictionary* gravity = physics->dictionaryForKey("gravity"))
            lintValueKinds(context, file, "physics.gravity", *gravity, {{"x", K::Number}, {"y", K::Number}});
    }
    lintPatternList(context, file, *definition, "patterns", world);
    // The start pattern is optional; without this test a world that leaves it out would have a
    // name it never gave looked up.
    if (definition->containsKey("start-pattern"))
        lintPatternName(context, file, "start-pattern", world, definition->valueForKey("start-pattern")->text());

    Array* tiers = definition->arrayForKey("pattern-difficulties");
    // Each entry names another key of this same definition, which must hold a list of pattern
    // files. With "patterns" and "hard" as entries, the first is skipped and the array under
    // "hard" is checked.
    for (size_t i = 0; tiers && i < tiers->count(); ++i) {
        const std::string tier = tiers->stringAtIndex(i)->text();
        // This list was already checked above against the world's own patterns; going on would
        // look its names up in kTierWorld instead.
        if (tier == "patterns") continue;
        if (!definition->arrayForKey(tier)) {
            context.add(file, lintIndex("pattern-difficulties", i), "no pattern list " + quoted(tier));
            continue;
        }
        lintPatternList(context, file, *definition, tier, kTierWorld);
    }

    Array* themes = definition->arrayForKey("themes");
    for (size_t i = 0; themes && i < themes->count(); ++i) {
        auto* theme = themes->objectAtIndexAs<Dictionary>(i);
        if (!theme) {
            context.add(file, lintIndex("themes", i), "a theme entry must be a dictionary");
            continue;
        }
        lintValueKinds(context, file, lintIndex("themes", i), *theme, {{"sku", ValueKind::Text}});
        // An entry without a sku is accepted, so the theme lookup runs only when the key is there.
        if (theme->containsKey("sku"))
            lintThemeName(context, file, lintKey(lintIndex("themes", i), "sku"), theme->valueForKey("sku")->text());
    }
    Array* fever = definition->arrayForKey("fever-themes");
    // Unlike "themes", whose entries are dictionaries with a sku, this list holds the skus
    // directly.
    for (size_t i = 0; fever && i < fever->count(); ++i)
        lintThemeName(context, file, lintIndex("fever-themes", i), fever->stringAtIndex(i)->text());
}

}  // namespace

// Payloads are picked by "world." anywhere in the folder name, so patterns are checked even where
// no world.plist exists or no world names them.
void lintPatterns(LintContext& context) {
    for (const std::string& payload : context.directoriesIn(kPayloads)) {
        if (payload.find("world.") == std::string::npos) continue;
        for (const std::string& file : context.filesBelow(std::string(kPayloads) + "/" + payload + "/patterns", ".plist"))
            lintPattern(context, file);
    }
}

// Here the presence of world.plist decides, not the folder name. The folder name is passed on as
// the world in which its "patterns" and "start-pattern" are looked up.
void lintWorlds(LintContext& context) {
    for (const std::string& payload : context.directoriesIn(kPayloads)) {
        const std::string file = context.fileAtRoot(std::string(kPayloads) + "/" + payload + "/world.plist");
        if (!file.empty()) lintWorld(context, file, payload);
    }
}

}  // namespace zl
