// AtlasPacker
//   1. trimming and the candidate orientations
//   2. one packing attempt with stb_rect_pack
//   3. choosing the smallest layout, composing the picture
#include "tools/atlas/AtlasPacker.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>

#include "stb_rect_pack.h"  // the skyline packer

namespace zl {

namespace {

// ---- 1. trimming and orientations ---------------------------------------------------------

// A piece to place: the trimmed size, upright.
struct Piece {
    size_t source = 0;
    PixelRect trimmed;
};

// Which pieces to turn: none, every tall one (all end up wide) or every wide one.
enum class Orientation { Upright, Landscape, Portrait };

bool turns(const PixelRect& r, Orientation o) {
    switch (o) {
        case Orientation::Upright: return false;
        case Orientation::Landscape: return r.height > r.width;
        case Orientation::Portrait: return r.width > r.height;
    }
    return false;
}

// ---- 2. one packing attempt -----------------------------------------------------------------

// Packs every piece into an area of `width` × `height` pixels; nothing when they do not fit.
// The padding is added to each piece's right and bottom and to the area, so that pieces are
// `padding` apart and may still touch the area's far edges.
std::optional<AtlasLayout> tryPack(const std::vector<AtlasSource>& sources, const std::vector<Piece>& pieces,
                                   Orientation orientation, int width, int height, int padding) {
    std::vector<stbrp_rect> rects(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        const bool turned = turns(pieces[i].trimmed, orientation);
        rects[i].id = int(i);
        rects[i].w = (turned ? pieces[i].trimmed.height : pieces[i].trimmed.width) + padding;
        rects[i].h = (turned ? pieces[i].trimmed.width : pieces[i].trimmed.height) + padding;
    }
    stbrp_context context;
    std::vector<stbrp_node> nodes(size_t(width + padding));
    stbrp_init_target(&context, width + padding, height + padding, nodes.data(), int(nodes.size()));
    if (!stbrp_pack_rects(&context, rects.data(), int(rects.size()))) return std::nullopt;

    AtlasLayout layout;
    for (const stbrp_rect& r : rects) {
        const Piece& piece = pieces[size_t(r.id)];
        AtlasFrame frame;
        frame.name = sources[piece.source].name;
        frame.trimmed = piece.trimmed;
        frame.sourceWidth = sources[piece.source].image.width;
        frame.sourceHeight = sources[piece.source].image.height;
        frame.x = r.x;
        frame.y = r.y;
        frame.rotated = turns(piece.trimmed, orientation);
        layout.width = std::max(layout.width, r.x + r.w - padding);
        layout.height = std::max(layout.height, r.y + r.h - padding);
        layout.frames.push_back(frame);
    }
    std::sort(layout.frames.begin(), layout.frames.end(), [](const AtlasFrame& a, const AtlasFrame& b) { return a.name < b.name; });
    return layout;
}

size_t rotatedCount(const AtlasLayout& layout) {
    return size_t(std::count_if(layout.frames.begin(), layout.frames.end(), [](const AtlasFrame& f) { return f.rotated; }));
}

// True when `a` is the better layout: a shorter longest side (square-ish pictures suit every
// renderer), then less area, then fewer turned pieces.
bool better(const AtlasLayout& a, const AtlasLayout& b) {
    const int sideA = std::max(a.width, a.height), sideB = std::max(b.width, b.height);
    if (sideA != sideB) return sideA < sideB;
    const long areaA = long(a.width) * a.height, areaB = long(b.width) * b.height;
    if (areaA != areaB) return areaA < areaB;
    return rotatedCount(a) < rotatedCount(b);
}

// The packing areas' sides: powers of two from 16 below the largest side, then that side.
std::vector<int> candidateSides(int maxSize) {
    std::vector<int> sides;
    for (int side = 16; side < maxSize; side *= 2) sides.push_back(side);
    sides.push_back(maxSize);
    return sides;
}

}  // namespace

// ---- 3. the smallest layout, the picture ----------------------------------------------------

bool packAtlas(const std::string& atlasName, const std::vector<AtlasSource>& sources, const AtlasOptions& options,
               AtlasLayout& layout, std::string& error) {
    if (sources.empty()) {
        error = "atlas " + atlasName + ": no pictures to pack";
        return false;
    }
    std::map<std::string, size_t> seen;
    std::vector<Piece> pieces;
    for (size_t i = 0; i < sources.size(); ++i) {
        const AtlasSource& s = sources[i];
        if (!seen.emplace(s.name, i).second) {
            error = "atlas " + atlasName + ": two pictures are called " + s.name;
            return false;
        }
        const PixelRect whole{0, 0, s.image.width, s.image.height};
        const PixelRect kept = options.trim ? s.image.opaqueBounds() : whole;
        const int longest = std::max(kept.width, kept.height), shortest = std::min(kept.width, kept.height);
        const bool fitsUpright = kept.width <= options.maxSize && kept.height <= options.maxSize;
        if (!fitsUpright && !(options.allowRotation && longest <= options.maxSize && shortest <= options.maxSize)) {
            char size[64];
            std::snprintf(size, sizeof size, "%d x %d", kept.width, kept.height);
            error = "atlas " + atlasName + ": " + s.name + " (" + size + " pixels) is larger than " +
                    std::to_string(options.maxSize) + " x " + std::to_string(options.maxSize);
            return false;
        }
        pieces.push_back({i, kept});
    }

    std::vector<Orientation> orientations = {Orientation::Upright};
    if (options.allowRotation) orientations.insert(orientations.end(), {Orientation::Landscape, Orientation::Portrait});
    // An area smaller than the pictures put together cannot hold them.
    long needed = 0;
    for (const Piece& p : pieces) needed += long(p.trimmed.width) * p.trimmed.height;
    const std::vector<int> sides = candidateSides(options.maxSize);
    std::optional<AtlasLayout> best;
    for (int width : sides) {
        for (int height : sides) {
            if (long(width) * height < needed) continue;
            for (Orientation o : orientations) {
                std::optional<AtlasLayout> found = tryPack(sources, pieces, o, width, height, options.padding);
                if (found && (!best || better(*found, *best))) best = std::move(found);
            }
        }
    }
    if (!best) {
        error = "atlas " + atlasName + ": its " + std::to_string(sources.size()) + " pictures do not fit in " +
                std::to_string(options.maxSize) + " x " + std::to_string(options.maxSize) +
                " pixels; split it into two atlases or make pictures smaller";
        return false;
    }
    layout = std::move(*best);
    return true;
}

AtlasImage composeAtlas(const std::vector<AtlasSource>& sources, const AtlasLayout& layout) {
    std::map<std::string, const AtlasImage*> byName;
    for (const AtlasSource& s : sources) byName[s.name] = &s.image;
    AtlasImage atlas = AtlasImage::blank(layout.width, layout.height);
    for (const AtlasFrame& f : layout.frames) atlas.blit(*byName.at(f.name), f.trimmed, f.x, f.y, f.rotated);
    return atlas;
}

}  // namespace zl
