// Tile maps: every layer encoding gives the same tiles, drawn from the right tile set; broken
// maps are reported once.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/media/TextureStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/TileMap.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace zl::test {
namespace {

// The gids of the test layer, 3 wide and 2 high, row by row from the top.
const std::vector<uint32_t> kGids = {1, 2, 0, 4, 3 | kTileFlippedHorizontally, 1};

// Three bytes become four characters of 6 bits each, and a short last group is filled up with '='.
// The single byte 0x41 gives n = 0x410000, whose top two groups are both 16, so the result is
// "QQ==".
std::string base64(const std::string& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast through uint8_t matters where char is signed: a byte such as 0x80 would
        // otherwise extend its sign over the upper bits of n.
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 2]));
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// Writes the lowest byte first by shifting, so the result does not depend on the host's byte
// order. The flagged gid 0x80000003 becomes 03 00 00 80, and the six test gids make 24 bytes.
std::string littleEndian(const std::vector<uint32_t>& gids) {
    std::string out;
    for (uint32_t g : gids) {
        for (int k = 0; k < 4; ++k) out += char((g >> (8 * k)) & 0xFF);
    }
    return out;
}

// zlib's deflate with the zlib (windowBits 15) or gzip (31) wrapper.
std::string compress(const std::string& raw, int windowBits) {
    // Zeroed, so zlib sees null allocator fields and uses its own.
    z_stream s{};
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The output must fit in one deflate call. The 64 spare bytes cover the wrapper and block
    // overhead for the short layers; the long run of zeros used below shrinks far under its input
    // size.
    std::string out(raw.size() + 64, '\0');
    // zlib's input pointer may be declared non-const, but deflate just reads from it.
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    s.avail_in = uInt(raw.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    // Cuts the buffer to the bytes deflate produced, so no padding gets into the Base64 text.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// A 3 × 2 map around the given layer data, which is inserted as it stands and must include its own
// data element. The 32 × 32 picture cut into 16-pixel tiles gives gids 1 to 4. Replacing
// mapAttributes lets a test change the orientation and keep the rest valid.
std::string tmx(const std::string& data, const std::string& mapAttributes = "orientation=\"orthogonal\"") {
    return "<?xml version=\"1.0\"?><map version=\"1.0\" " + mapAttributes +
           " width=\"3\" height=\"2\" tilewidth=\"16\" tileheight=\"16\">"
           "<properties><property name=\"theme\" value=\"night\"/></properties>"
           "<tileset firstgid=\"1\" name=\"tiles\" tilewidth=\"16\" tileheight=\"16\">"
           "<image source=\"tiles.png\" width=\"32\" height=\"32\"/></tileset>"
           "<layer name=\"ground\" width=\"3\" height=\"2\">" +
           data + "</layer></map>";
}

class TileMapTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writeQuarterPng(dir.path() + "tiles.png", 32, 32);  // four 16-pixel tiles: red, green, blue, yellow
    }
    void TearDown() override {
        // The texture store is shared and outlives the fixture, so it is cleared of unused
        // textures here, ahead of the base class's teardown.
        TextureStore::shared().removeUnusedTextures();
        RenderTest::TearDown();
    }
    TempDir dir;
};

TEST_F(TileMapTest, EveryLayerEncodingReadsTheSameTiles) {
    const std::string raw = littleEndian(kGids);
    std::string csv;
    // The comma goes before every number but the first. The flag stays in the value, so the text
    // reads 1,2,0,4,2147483651,1.
    for (uint32_t g : kGids) csv += (csv.empty() ? "" : ",") + std::to_string(g);
    std::string elements;
    for (uint32_t g : kGids) elements += "<tile gid=\"" + std::to_string(g) + "\"/>";
    // The Base64 forms carry the same 24 bytes, bare or compressed, while the CSV and element
    // forms carry decimal text. The first member names the encoding in a failure message.
    const std::pair<const char*, std::string> encodings[] = {
        {"csv", "<data encoding=\"csv\">\n" + csv + "\n</data>"},
        {"base64", "<data encoding=\"base64\">" + base64(raw) + "</data>"},
        {"base64 zlib", "<data encoding=\"base64\" compression=\"zlib\">" + base64(compress(raw, 15)) + "</data>"},
        {"base64 gzip", "<data encoding=\"base64\" compression=\"gzip\">" + base64(compress(raw, 31)) + "</data>"},
        {"tile elements", "<data>" + elements + "</data>"},
    };
    for (const auto& [name, data] : encodings) {
        // Every round overwrites the same map.tmx, so the map has to come from the contents just
        // written.
        TileMap* map = TileMap::create(dir.write("map.tmx", tmx(data)));
        ASSERT_NE(map, nullptr) << name;
        EXPECT_EQ(map->getTileSize(), Size(8, 8)) << name;  // 16 pixels at content scale 2
        // 3 × 8 by 2 × 8 points.
        EXPECT_EQ(map->getContentSize(), Size(24, 16)) << name;
        EXPECT_EQ(map->getProperty("theme"), "night") << name;
        TileMapLayer* layer = map->getLayer("ground");
        ASSERT_NE(layer, nullptr) << name;
        // Five, not six: the cell with gid 0 is empty and is not counted.
        EXPECT_EQ(layer->getTileCount(), 5u) << name;
        // Index i runs along the rows from the top, so i = 4 is column 1, row 1. That gid carries
        // the mirror flag, and the lookup must answer plain 3, hence the mask on the expected
        // value.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(layer->tileGIDAt(i % 3, i / 3), kGids[size_t(i)] & kTileGidMask) << name;
    }
}

TEST_F(TileMapTest, TilesAreDrawnRowByRowFromTheTopAndMirroredWhenFlagged) {
    // 2147483651 is 2^31 + 3: gid 3 with the horizontal mirror flag in the top bit.
    TileMap* map = TileMap::create(dir.write("map.tmx", tmx("<data encoding=\"csv\">1,2,0,4,2147483651,1</data>")));
    ASSERT_NE(map, nullptr);
    // Tiles replace what lies beneath instead of mixing with it, so the colours below can be
    // compared exactly.
    map->getLayer("ground")->setBlendFunc(blend::kOpaque);
    map->setPosition(10, 10);
    drawFrame(map);
    // The map covers points (10..34, 10..26): pixel columns 20..36, 36..52, 52..68, the top row
    // pixel rows 188..204 and the bottom row 204..220 (y down).
    EXPECT_EQ(pixelAt(28, 196), (Color4B{255, 0, 0, 255}));    // gid 1, red, top-left
    // Apart from the two border checks at the end, the probes sit 8 pixels into a tile, at its
    // middle and away from its edges: 36 + 8 = 44 across, 188 + 8 = 196 down.
    EXPECT_EQ(pixelAt(44, 196), (Color4B{0, 255, 0, 255}));    // gid 2, green
    // The background of the frame shows through, since no tile is drawn here.
    EXPECT_EQ(pixelAt(60, 196), (Color4B{40, 40, 48, 255}));   // gid 0, empty
    EXPECT_EQ(pixelAt(28, 212), (Color4B{255, 255, 0, 255}));  // gid 4, yellow, bottom row
    EXPECT_EQ(pixelAt(60, 212), (Color4B{255, 0, 0, 255}));    // gid 1
    // gid 3 (blue) mirrored: its white border moves from the left edge to the right.
    EXPECT_EQ(pixelAt(51, 212), (Color4B{255, 255, 255, 255}));
    // The tile fills columns 36 to 51, so mirroring puts source column 50 at 37 and source column
    // 36, the white border, at 51.
    EXPECT_EQ(pixelAt(37, 212), (Color4B{0, 0, 255, 255}));
}

TEST_F(TileMapTest, MalformedMapsGiveOneLogLineNamingFileAndProblem) {
    // `what` labels a failure; `problem` is a piece of text the log line has to contain.
    struct Case {
        const char* what;
        std::string contents;
        const char* problem;
    };
    // The inputs around a fault are kept valid so that the intended check is the one that answers:
    // the isometric map has all six tiles, and "AAAA" is proper Base64 under an unknown
    // compression. The zlib case packs 1 MiB of zeros into a small stream for a layer of 24 bytes,
    // so inflating has to stop at the layer's size. The huge map's width times height does not fit
    // in 32 bits.
    const Case cases[] = {
        {"not XML", "<map><layer>", "not XML"},
        {"no map", "<?xml version=\"1.0\"?><world/>", "no <map>"},
        {"isometric", tmx("<data encoding=\"csv\">1,1,1,1,1,1</data>", "orientation=\"isometric\""), "orthogonal"},
        {"short layer", tmx("<data encoding=\"csv\">1,2,3</data>"), "holds 3 tiles instead of 6"},
        {"bad CSV", tmx("<data encoding=\"csv\">1,x,3,1,1,1</data>"), "CSV"},
        {"bad Base64", tmx("<data encoding=\"base64\">@@@@</data>"), "not Base64"},
        {"broken zlib", tmx("<data encoding=\"base64\" compression=\"zlib\">" + base64("not deflated") + "</data>"),
         "does not inflate"},
        {"unknown compression", tmx("<data encoding=\"base64\" compression=\"lz4\">AAAA</data>"), "lz4"},
        {"zlib past the layer", tmx("<data encoding=\"base64\" compression=\"zlib\">" +
                                    base64(compress(std::string(1 << 20, '\0'), 15)) + "</data>"),
         "inflates past its tiles"},
        {"huge tile size",
         "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
         "<tileset firstgid=\"1\" name=\"big\" tilewidth=\"2147483647\" tileheight=\"16\" spacing=\"2147483647\">"
         "<image source=\"tiles.png\"/></tileset></map>",
         "outside 0 to"},
        {"negative margin",
         "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
         "<tileset firstgid=\"1\" name=\"m\" tilewidth=\"16\" tileheight=\"16\" margin=\"-2147483648\">"
         "<image source=\"tiles.png\"/></tileset></map>",
         "outside 0 to"},
        {"huge map", "<map orientation=\"orthogonal\" width=\"2147483647\" height=\"2147483647\" tilewidth=\"16\" "
                     "tileheight=\"16\"></map>", "above"},
        {"missing tile set picture",
         "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
         "<tileset firstgid=\"1\" name=\"gone\" tilewidth=\"16\" tileheight=\"16\"><image source=\"gone.png\"/></tileset>"
         "<layer name=\"l\" width=\"1\" height=\"1\"><data encoding=\"csv\">1</data></layer></map>",
         "gone"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of lines starts from zero.
        LogCapture capture;
        EXPECT_EQ(TileMap::create(dir.write("broken.tmx", c.contents)), nullptr) << c.what;
        // ASSERT, not EXPECT: the checks below index the first line and need it to exist.
        ASSERT_EQ(capture.lines().size(), 1u) << c.what;
        EXPECT_NE(capture.lines()[0].find("broken.tmx"), std::string::npos) << capture.lines()[0];
        EXPECT_NE(capture.lines()[0].find(c.problem), std::string::npos) << c.what << ": " << capture.lines()[0];
    }
    // A file that was never written must also give null and be named in the log.
    LogCapture capture;
    EXPECT_EQ(TileMap::create(dir.path() + "absent.tmx"), nullptr);
    EXPECT_EQ(capture.count("absent.tmx"), 1u);
}

TEST_F(TileMapTest, TileNumbersFarPastThePictureDrawNothingInsteadOfOverflowing) {
    // The largest gid and first gid a map can hold, in a one-tile-wide picture.
    const std::string map = "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
                            "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" spacing=\"65536\" "
                            "margin=\"65536\"><image source=\"tiles.png\"/></tileset>"
                            "<layer name=\"l\" width=\"2\" height=\"1\"><data encoding=\"csv\">536870911,1</data></layer></map>";
    // A gid beyond the picture does not make the map fail to load; the layer keeps the number as
    // it was given.
    TileMap* tiles = TileMap::create(dir.write("far.tmx", map));
    ASSERT_NE(tiles, nullptr);
    ASSERT_NE(tiles->getLayer("l"), nullptr);
    EXPECT_EQ(tiles->getLayer("l")->tileGIDAt(0, 0), 536870911u);
    TileSetInfo set;
    set.firstGid = 1;
    // Sets every size to the limit, so the position computed below is as large as these fields can
    // make it.
    set.tileWidth = set.tileHeight = set.spacing = set.margin = kMaxTilePixels;
    int64_t x = 0, y = 0;
    // The picture is 32 pixels wide, narrower than one tile, so the tiles count as a single
    // column: x stays at the margin and each further gid moves one row down.
    set.rectForGid(kTileGidMask, 32, x, y);
    EXPECT_EQ(x, kMaxTilePixels);
    // A row is a tile plus its spacing, 2 × kMaxTilePixels. With 65536, the value used in the map
    // above, y is about 7 × 10^13, far past 32 bits. The cast comes before the multiplications so
    // the expected value is computed in 64 bits too.
    EXPECT_EQ(y, kMaxTilePixels + int64_t(kTileGidMask - 1) * 2 * kMaxTilePixels);
}

}  // namespace
}  // namespace zl::test
