// TileMapInfo: what an orthogonal TMX tile map file holds, read with pugixml.
//
// Read: the map's size in tiles and its tile size in pixels, its properties, the tile sets
// (first gid, tile size, spacing, margin, picture and its size; a set may live in an external
// ".tsx" file beside the map), and the tile layers with their gids, whether the layer data is
// CSV, Base64, or Base64 of a zlib or gzip stream, or one <tile> element per tile. Object
// groups and image layers are skipped. Picture names are resolved beside the map file.
// A file that does not read gives one log line naming it and the problem.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zl {

/// Gid bits that mirror a tile; the rest of the value is the gid.
constexpr uint32_t kTileFlippedHorizontally = 0x80000000u;
constexpr uint32_t kTileFlippedVertically = 0x40000000u;
constexpr uint32_t kTileFlippedDiagonally = 0x20000000u;
constexpr uint32_t kTileGidMask = 0x1FFFFFFFu;

/// The largest tile, spacing or margin a map may give, in pixels; larger values are refused
/// as damage, so that the tile arithmetic stays far inside 64-bit integers.
constexpr int kMaxTilePixels = 1 << 16;
/// The most tiles a map may be wide or high.
constexpr int kMaxMapTiles = 1 << 20;

/// One tile set of a map.
struct TileSetInfo {
    std::string name;
    uint32_t firstGid = 1;
    int tileWidth = 0, tileHeight = 0;  // pixels
    int spacing = 0, margin = 0;        // pixels
    std::string imagePath;              // full path
    int imageWidth = 0, imageHeight = 0;  // pixels, 0 when the file does not say

    /// The corner (pixels, y from the top) of tile `gid` (at least firstGid) in a picture
    /// `width` pixels wide. 64-bit, since a large gid lies far beyond any picture.
    void rectForGid(uint32_t gid, int width, int64_t& x, int64_t& y) const;
};

/// One tile layer.
struct TileLayerInfo {
    std::string name;
    int width = 0, height = 0;  // tiles
    float opacity = 1;
    bool visible = true;
    std::vector<uint32_t> gids;  // row by row from the top, width × height
    std::map<std::string, std::string> properties;
};

/// A whole map.
struct TileMapInfo {
    int width = 0, height = 0;          // tiles
    int tileWidth = 0, tileHeight = 0;  // pixels
    std::map<std::string, std::string> properties;
    std::vector<TileSetInfo> tileSets;
    std::vector<TileLayerInfo> layers;

    /// Reads the TMX file at `path` (resolved through the FileSystem); nothing, with one log
    /// line, when it cannot be read.
    static std::optional<TileMapInfo> readFile(const std::string& path);
    /// Reads TMX text; `label` names it in log lines and `directory` is where pictures are.
    static std::optional<TileMapInfo> readText(const std::string& text, const std::string& directory,
                                               const std::string& label);
};

}  // namespace zl
