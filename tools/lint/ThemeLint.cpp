/*
 * Walks each theme from its "theme.plist" through the layer files, tile maps and decoration layers
 * it names, reporting what is missing or malformed. lintThemes makes one ThemeWalk for each theme
 * and starts it at the background and foreground nodes. From there description() chooses by node
 * type and calls itself for nested nodes, while file names are turned into paths by themeFile. The
 * walk remembers the paths it has entered, which keeps it from repeating a file or running in
 * circles.
 */
#include "tools/lint/ThemeLint.h"

#include <pugixml.hpp>

#include <filesystem>
#include <set>
#include <string>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/render/TileMapInfo.h"
#include "tools/lint/LintContext.h"
#include "tools/lint/ValueKinds.h"

namespace zl {

namespace {

constexpr char kPayloads[] = "dlc/payloads";

// One theme's walk: every file it reaches is checked once.
class ThemeWalk {
public:
    // Made anew for each theme, because names are looked up in that theme's own directory.
    ThemeWalk(LintContext& context, const std::string& sku) : context_(context), sku_(sku) {}

    void description(const std::string& file, const std::string& key, Dictionary& node);

private:
    // The full path of a file in the theme's directory, or "" with a problem reported.
    std::string themeFile(const std::string& file, const std::string& key, const std::string& name, const char* what);
    void decorationLayer(const std::string& file);
    void tileMap(const std::string& file);

    LintContext& context_;
    std::string sku_;
    // Shared by layer files, tile maps and decoration layers. It also bounds the recursion: layer
    // files that name each other are each entered once, and the walk ends.
    std::set<std::string> visited_;
};

std::string ThemeWalk::themeFile(const std::string& file, const std::string& key, const std::string& name,
                                 const char* what) {
    // An empty name goes straight to the report. Joined to the path it would give the theme's
    // directory instead of a file.
    const std::string path = name.empty() ? std::string() : context_.fileAtRoot(std::string(kPayloads) + "/" + sku_ + "/" + name);
    if (path.empty()) context_.add(file, key, std::string("no ") + what + " " + quoted(name) + " in " + sku_);
    return path;
}

void ThemeWalk::description(const std::string& file, const std::string& key, Dictionary& node) {
    using K = ValueKind;
    lintValueKinds(context_, file, key, node, {{"type", K::Text}, {"file", K::Text}, {"layers", K::Array}, {"nodes", K::Array}});
    // The type decides which other keys matter: "layers" for PARALLAX, "nodes" for
    // VERTICAL-REPEATING and "file" for the other two.
    const std::string type = node.valueForKey("type")->text();
    const std::string fileKey = lintKey(key, "file");
    const std::string name = node.valueForKey("file")->text();
    if (type == "PARALLAX") {
        Array* layers = node.arrayForKey("layers");
        for (size_t i = 0; layers && i < layers->count(); ++i) {
            auto* layer = layers->objectAtIndexAs<Dictionary>(i);
            const std::string entryKey = lintIndex(lintKey(key, "layers"), i);
            if (!layer) {
                context_.add(file, entryKey, "a layer must be a dictionary");
                continue;
            }
            lintValueKinds(context_, file, entryKey, *layer,
                           {{"file", K::Text}, {"parallax-ratio", K::Point}, {"parallax-offset", K::Point}});
            const std::string layerKey = lintKey(entryKey, "file");
            const std::string layerName = layer->valueForKey("file")->text();
            const std::string path = themeFile(file, layerKey, layerName, "layer file");
            // The path is entered in the set before the file is read, so a layer that leads back
            // to itself finds itself already there.
            if (path.empty() || !visited_.insert(path).second) continue;
            // The layer is a file of its own, so its problems are reported against its path and
            // the key starts again from empty.
            if (Dictionary* layerNode = context_.readDictionary(path)) description(path, "", *layerNode);
        }
    } else if (type == "TILEMAP") {
        const std::string path = themeFile(file, fileKey, name, "tile map");
        if (!path.empty() && visited_.insert(path).second) tileMap(path);
    } else if (type == "VERTICAL-REPEATING") {
        Array* nodes = node.arrayForKey("nodes");
        for (size_t i = 0; nodes && i < nodes->count(); ++i) {
            const std::string nodeKey = lintIndex(lintKey(key, "nodes"), i);
            // Nested nodes stand in the same file, so the file stays the same and only the key
            // grows. They need no entry in the visited set, since the nesting ends with the file.
            if (auto* nested = nodes->objectAtIndexAs<Dictionary>(i)) description(file, nodeKey, *nested);
            else context_.add(file, nodeKey, "a node must be a dictionary");
        }
    } else if (type == "DECORATION") {
        const std::string path = themeFile(file, fileKey, name, "decoration layer");
        if (!path.empty() && visited_.insert(path).second) decorationLayer(path);
    } else {
        // A missing type arrives here as an empty text and is reported like an unknown one.
        context_.add(file, lintKey(key, "type"), "unknown node type " + quoted(type) +
                                                     " (expected PARALLAX, TILEMAP, VERTICAL-REPEATING or DECORATION)");
    }
}

void ThemeWalk::decorationLayer(const std::string& file) {
    Dictionary* layer = context_.readDictionary(file);
    if (!layer) return;
    using K = ValueKind;
    lintValueKinds(context_, file, "", *layer, {{"yinterval", K::Integer}, {"decorations", K::Array}});
    Array* decorations = layer->arrayForKey("decorations");
    for (size_t i = 0; decorations && i < decorations->count(); ++i) {
        auto* decoration = decorations->objectAtIndexAs<Dictionary>(i);
        const std::string key = lintIndex("decorations", i);
        if (!decoration) {
            context_.add(file, key, "a decoration must be a dictionary");
            continue;
        }
        lintValueKinds(context_, file, key, *decoration,
                       {{"sprite", K::Text}, {"atlas", K::Text}, {"random-x", K::Bool}, {"random-edge", K::Bool},
                        {"scale-to-fill", K::Bool}, {"additive", K::Bool}, {"random-flip-x", K::Bool}});
        // The sprite is required: an empty name is already a problem in themeFile. The atlas below
        // is optional and is looked up only when named.
        context_.checkPicture(themeFile(file, lintKey(key, "sprite"), decoration->valueForKey("sprite")->text(), "picture"));
        const std::string atlas = decoration->valueForKey("atlas")->text();
        // Called for its report alone; the path it returns is not needed, as atlases have their
        // own check.
        if (!atlas.empty()) themeFile(file, lintKey(key, "atlas"), atlas, "atlas");
    }
}

// The tile sets a tile map names (inline or in their own file) and their pictures, which are
// found beside the map.
void ThemeWalk::tileMap(const std::string& file) {
    pugi::xml_document map;
    const pugi::xml_parse_result parsed = map.load_file(file.c_str());
    if (!parsed) {
        context_.add(file, "(file)", std::string("not a tile map (") + parsed.description() + ")");
        return;
    }
    const std::filesystem::path directory = std::filesystem::path(file).parent_path();
    // Names are taken relative to the map's directory. The error_code form turns a failed lookup
    // into "not there" instead of an exception.
    auto exists = [&](const char* name) {
        std::error_code ignored;
        return std::filesystem::is_regular_file(directory / name, ignored);
    };
    size_t index = 0;
    for (pugi::xml_node tileset : map.child("map").children("tileset")) {
        // The index moves on before any test, so a tile set without a picture still counts and the
        // later keys keep their true positions.
        const std::string key = lintIndex("map.tileset", index++);
        // pugixml gives an empty string, not null, for an absent attribute, so reading the first
        // character is enough to test for it.
        const char* external = tileset.attribute("source").value();
        if (*external && !exists(external)) context_.add(file, lintKey(key, "source"), "no tile set file " + quoted(external));
        const char* picture = tileset.child("image").attribute("source").value();
        // No inline picture is normal for a tile set kept in its own file, so this is not
        // reported.
        if (!*picture) continue;
        if (!exists(picture)) context_.add(file, lintKey(key, "image"), "no picture " + quoted(picture));
        else context_.checkPicture((directory / picture).lexically_normal().generic_string());
    }
    // Then the game's own reader: sizes, spacing, margins, layer data and their bounds.
    const std::string text = FileSystem::shared().getStringFromFile(file);
    // Runs even when the loop above found problems, so that faults in the map's own data are
    // reported in the same pass.
    context_.readWithGameReader(file, [&] { TileMapInfo::readText(text, directory.generic_string(), file); });
}

}  // namespace

void lintThemes(LintContext& context) {
    for (const std::string& sku : context.directoriesIn(kPayloads)) {
        const std::string file = context.fileAtRoot(std::string(kPayloads) + "/" + sku + "/theme.plist");
        Dictionary* theme = file.empty() ? nullptr : context.readDictionary(file);
        // Payloads without a "theme.plist" are not themes and are skipped without a report.
        if (!theme) continue;
        lintValueKinds(context, file, "", *theme, {{"background", ValueKind::Dictionary}, {"foreground", ValueKind::Dictionary}});
        ThemeWalk walk(context, sku);
        // Both sides go through the same walk, so a layer file used by background and foreground
        // is checked once. A side that is absent is not reported.
        for (const char* side : {"background", "foreground"})
            if (Dictionary* node = theme->dictionaryForKey(side)) walk.description(file, side, *node);
    }
}

}  // namespace zl
