// TileMapInfo: the TMX reader. Every problem found is described once, by the caller's log line.
#include "platform/render/TileMapInfo.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/render/Inflate.h"

namespace zl {

// Reads TMX text into plain data and finds where a tile lies in its set's picture. readFile loads
// the bytes and hands them to readText, which checks the map element, then reads the tile sets,
// then the layers. The helpers do not log: they fill in a shared `problem` string and return
// false, and readText turns that into one log line and an empty result, so a caller gets a
// complete map or none. The size limits checked while reading are what rectForGid relies on later
// for its arithmetic.
void TileSetInfo::rectForGid(uint32_t gid, int width, int64_t& x, int64_t& y) const {
    // Every term is bounded by kMaxTilePixels and 2^32, so none of this can overflow.
    const int64_t local = std::max<int64_t>(0, int64_t(gid & kTileGidMask) - int64_t(firstGid));
    const int64_t step = int64_t(tileWidth) + spacing;
    // The last column has no spacing after it, so one spacing is added back before dividing. With
    // width 256, tiles of 32, spacing 2 and margin 1 this is (256 - 2 + 2) / 34 = 7 columns. At
    // least one column is assumed, which keeps the division and remainder below valid for a
    // picture narrower than a tile.
    const int64_t columns = step > 0 ? std::max<int64_t>(1, (int64_t(width) - 2 * int64_t(margin) + spacing) / step) : 1;
    // Tiles are numbered row by row. In a set with 7 columns, a step of 34 and margin 1, local
    // tile 9 is column 2 of row 1, so x is 1 + 2 * 34 = 69.
    x = margin + (local % columns) * step;
    y = margin + (local / columns) * (int64_t(tileHeight) + spacing);
}

namespace {

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

void readProperties(const pugi::xml_node& node, std::map<std::string, std::string>& out) {
    for (pugi::xml_node p : node.child("properties").children("property")) {
        // A property without a `value` attribute takes the element's text instead, and a repeated
        // name keeps the last value.
        out[p.attribute("name").as_string()] = p.attribute("value").as_string(p.text().as_string());
    }
}

bool parseCsv(const char* text, std::vector<uint32_t>& gids, std::string& problem) {
    const char* p = text;
    while (*p) {
        while (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t' || *p == ',') ++p;
        if (!*p) break;
        char* end = nullptr;
        // strtoul sets errno on overflow but does not clear it on success, so an old error would
        // otherwise be taken for this number's.
        errno = 0;
        const unsigned long value = std::strtoul(p, &end, 10);
        // `end == p` means no digits were read. The explicit limit matters where unsigned long has
        // 64 bits, since a number above 32 bits is no overflow there and would be cut short by the
        // cast.
        if (end == p || errno != 0 || value > 0xFFFFFFFFul) {
            problem = "the CSV layer data holds something other than tile numbers";
            return false;
        }
        gids.push_back(uint32_t(value));
        p = end;
    }
    return true;
}

// Appends the layer's gids in file order, whichever form they are stored in. `tiles` only bounds
// the inflated size here; the exact count is checked by readText for all the encodings.
bool parseLayerData(const pugi::xml_node& data, size_t tiles, std::vector<uint32_t>& gids, std::string& problem) {
    const std::string encoding = data.attribute("encoding").as_string();
    const std::string compression = data.attribute("compression").as_string();
    if (encoding.empty()) {
        // With no encoding, each cell is a `tile` element, and one without a gid reads as 0, an
        // empty cell.
        for (pugi::xml_node tile : data.children("tile")) gids.push_back(uint32_t(tile.attribute("gid").as_ullong()));
        return true;
    }
    if (encoding == "csv") return parseCsv(data.text().as_string(), gids, problem);
    if (encoding != "base64") {
        problem = "the layer encoding \"" + encoding + "\" is unknown";
        return false;
    }
    auto bytes = decodeBase64(data.text().as_string());
    if (!bytes) {
        problem = "the layer data is not Base64";
        return false;
    }
    if (compression == "zlib" || compression == "gzip") {
        // A layer needs four bytes a tile: a stream that inflates past that is damage.
        bool tooLarge = false;
        // A 10 by 10 layer may inflate to 400 bytes. `tooLarge` only selects which message is
        // given when this fails.
        bytes = inflateBytes(bytes->data(), bytes->size(), tiles * 4, tiles * 4, &tooLarge);
        if (!bytes) {
            problem = "the " + compression + (tooLarge ? " layer data inflates past its tiles" : " layer data does not inflate");
            return false;
        }
    } else if (!compression.empty()) {
        problem = "the layer compression \"" + compression + "\" is unknown";
        return false;
    }
    // Checked before the loop below, which reads four bytes at a time and would run past the end
    // on a remainder.
    if (bytes->size() % 4 != 0) {
        problem = "the layer data is not a whole number of tiles";
        return false;
    }
    // Little-endian 32-bit gids.
    for (size_t i = 0; i < bytes->size(); i += 4) {
        // The lowest byte comes first: 01 02 00 00 gives 1 + 2 * 256 = 513. Each byte is widened
        // before its shift so that the top one can fill bit 31 without signed overflow.
        gids.push_back(uint32_t((*bytes)[i]) | uint32_t((*bytes)[i + 1]) << 8 | uint32_t((*bytes)[i + 2]) << 16 |
                       uint32_t((*bytes)[i + 3]) << 24);
    }
    return true;
}

bool readTileSet(pugi::xml_node set, const std::string& directory, TileSetInfo& out, std::string& problem) {
    // Read before `set` may be switched to an external file's element, because the first gid
    // belongs to the map.
    out.firstGid = uint32_t(set.attribute("firstgid").as_uint(1));
    std::string setDirectory = directory;
    // Declared outside the branch because `set` may come to point into it: pugixml nodes are
    // handles that do not own their document, which must live until the last attribute is read.
    pugi::xml_document external;
    if (set.attribute("source")) {
        // The set lives in its own file beside the map; the first gid stays the map's.
        const std::string source = set.attribute("source").as_string();
        const std::string full = path::appendingComponent(directory, source);
        const std::string text = FileSystem::shared().getStringFromFile(full);
        if (text.empty() || !external.load_string(text.c_str()) || !external.child("tileset")) {
            problem = "the tile set file " + source + " does not read";
            return false;
        }
        set = external.child("tileset");
        // Picture paths in an external set are relative to that set's own file, not to the map.
        setDirectory = path::deletingLastComponent(full);
    }
    out.name = set.attribute("name").as_string();
    out.tileWidth = set.attribute("tilewidth").as_int();
    out.tileHeight = set.attribute("tileheight").as_int();
    out.spacing = set.attribute("spacing").as_int();
    out.margin = set.attribute("margin").as_int();
    pugi::xml_node image = set.child("image");
    // A missing or non-numeric size reads as 0 and is caught here together with a missing picture.
    if (out.tileWidth <= 0 || out.tileHeight <= 0 || !image || !image.attribute("source")) {
        problem = "the tile set \"" + out.name + "\" has no tile size or no picture";
        return false;
    }
    // Spacing and margin may be 0, which is also what a missing attribute gives, but not negative.
    // With a tile width of at least 1, the column step in rectForGid is then positive.
    if (out.tileWidth > kMaxTilePixels || out.tileHeight > kMaxTilePixels || !inRange(out.spacing, 0, kMaxTilePixels) ||
        !inRange(out.margin, 0, kMaxTilePixels)) {
        problem = formatString("the tile set \"%s\" has a tile size, spacing or margin outside 0 to %d pixels",
                               out.name.c_str(), kMaxTilePixels);
        return false;
    }
    out.imagePath = path::appendingComponent(setDirectory, image.attribute("source").as_string());
    out.imageWidth = image.attribute("width").as_int();
    out.imageHeight = image.attribute("height").as_int();
    return true;
}

}  // namespace

std::optional<TileMapInfo> TileMapInfo::readFile(const std::string& file) {
    FileSystem& files = FileSystem::shared();
    const std::string full = files.fullPathForFilename(file);
    auto bytes = files.getDataFromFile(full);
    if (!bytes) {
        log("Tile map %s could not be read", file.c_str());
        return std::nullopt;
    }
    // The map's own folder becomes the base for its tile set and picture paths, and the full path
    // serves as the label in log lines.
    return readText(std::string(bytes->begin(), bytes->end()), path::deletingLastComponent(full), full);
}

std::optional<TileMapInfo> TileMapInfo::readText(const std::string& text, const std::string& directory,
                                                 const std::string& label) {
    // Logs the problem and yields the empty result, so each check can report and leave in a single
    // return.
    auto fail = [&](const std::string& problem) {
        log("Tile map %s is malformed: %s", label.c_str(), problem.c_str());
        return std::nullopt;
    };
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(text.c_str());
    if (!parsed) return fail(std::string("not XML (") + parsed.description() + ")");
    pugi::xml_node map = doc.child("map");
    if (!map) return fail("no <map> element");
    const std::string orientation = map.attribute("orientation").as_string("orthogonal");
    if (orientation != "orthogonal") return fail("the orientation \"" + orientation + "\" is not orthogonal");

    TileMapInfo info;
    info.width = map.attribute("width").as_int();
    info.height = map.attribute("height").as_int();
    info.tileWidth = map.attribute("tilewidth").as_int();
    info.tileHeight = map.attribute("tileheight").as_int();
    if (info.width <= 0 || info.height <= 0 || info.tileWidth <= 0 || info.tileHeight <= 0) {
        return fail("the map size or tile size is missing");
    }
    if (info.width > kMaxMapTiles || info.height > kMaxMapTiles || info.tileWidth > kMaxTilePixels ||
        info.tileHeight > kMaxTilePixels) {
        return fail(formatString("the map size is above %d tiles or the tile size above %d pixels", kMaxMapTiles,
                                 kMaxTilePixels));
    }
    readProperties(map, info.properties);
    std::string problem;
    for (pugi::xml_node set : map.children("tileset")) {
        TileSetInfo tileSet;
        if (!readTileSet(set, directory, tileSet, problem)) return fail(problem);
        info.tileSets.push_back(tileSet);
    }
    for (pugi::xml_node layer : map.children("layer")) {
        TileLayerInfo l;
        l.name = layer.attribute("name").as_string();
        // A layer that gives no size of its own takes the map's.
        l.width = layer.attribute("width").as_int(info.width);
        l.height = layer.attribute("height").as_int(info.height);
        l.opacity = layer.attribute("opacity").as_float(1);
        l.visible = layer.attribute("visible").as_int(1) != 0;
        readProperties(layer, l.properties);
        if (l.width <= 0 || l.height <= 0) return fail("layer \"" + l.name + "\" has no size");
        // Checked before the multiplication below, so the expected tile count, and the inflate
        // limit derived from it, stay bounded.
        if (l.width > kMaxMapTiles || l.height > kMaxMapTiles)
            return fail(formatString("layer \"%s\" is more than %d tiles wide or high", l.name.c_str(), kMaxMapTiles));
        const size_t expected = size_t(l.width) * size_t(l.height);
        if (!parseLayerData(layer.child("data"), expected, l.gids, problem))
            return fail("layer \"" + l.name + "\": " + problem);
        // Catches data that is too short or too long in any encoding, so each layer kept has
        // exactly width * height gids and a cell can be indexed from its row and column.
        if (l.gids.size() != expected) {
            return fail(formatString("layer \"%s\" holds %zu tiles instead of %zu", l.name.c_str(), l.gids.size(), expected));
        }
        info.layers.push_back(std::move(l));
    }
    return info;
}

}  // namespace zl
