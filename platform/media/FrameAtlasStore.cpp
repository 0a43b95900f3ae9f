// FrameAtlasStore
//   1. reading one frame's geometry, by atlas format
//   2. adding an atlas file
//   3. lookup and removal
#include "platform/media/FrameAtlasStore.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/media/GeometryText.h"
#include "platform/media/TextureStore.h"

namespace zl {

// ---- 1. one frame's geometry ---------------------------------------------------------------

namespace {

// The geometry of one frame as the atlas gives it, in pixels.
struct FrameGeometry {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    // The untrimmed size; readFrame puts the rect's size here when either side is zero or
    // negative.
    Size originalSize;
    // Filled by format 3 alone; each one becomes a second name for the frame in aliases_.
    std::vector<std::string> aliases;
};

// A plain number text ("12", "-3.5"); false when empty or not entirely a number.
bool parseNumber(const String* text, float& value) {
    // The pointer is used unchecked, so an absent key has to arrive as an empty String, which is
    // then refused.
    const std::string& s = text->text();
    if (s.empty()) return false;
    char* stop = nullptr;
    const double parsed = std::strtod(s.c_str(), &stop);
    // strtod stops at the first character it cannot use: "12px" leaves stop before the end and
    // fails, while "inf" reads to the end and fails as not finite.
    if (stop != s.c_str() + s.size() || !std::isfinite(parsed)) return false;
    value = static_cast<float>(parsed);
    return true;
}

// An optional brace text: absent leaves `fallback`; present must read.
template <class T, class Parse>
bool parseOptional(const Dictionary& frame, const char* key, T& value, Parse parse) {
    if (!frame.containsKey(key)) return true;
    return parse(frame.valueForKey(key)->text(), value);
}

// Format 0 keeps each number under a key of its own. The four rect numbers are required; rotation
// and aliases keep their defaults.
bool readFormat0(const Dictionary& frame, FrameGeometry& g) {
    float x, y, w, h;
    if (!parseNumber(frame.valueForKey("x"), x) || !parseNumber(frame.valueForKey("y"), y) ||
        !parseNumber(frame.valueForKey("width"), w) || !parseNumber(frame.valueForKey("height"), h))
        return false;
    g.rect = {x, y, w, h};
    float ox = 0, oy = 0, ow = 0, oh = 0;
    // Offsets and untrimmed sizes are optional; when present they must be numbers.
    const auto optional = [&](const char* key, float& v) { return !frame.containsKey(key) || parseNumber(frame.valueForKey(key), v); };
    if (!optional("offsetX", ox) || !optional("offsetY", oy) || !optional("originalWidth", ow) || !optional("originalHeight", oh))
        return false;
    g.offset = {ox, oy};
    // The sign is dropped, so -64 by 32 becomes 64 by 32. Absent keys leave 0, which readFrame
    // then replaces.
    g.originalSize = {std::fabs(ow), std::fabs(oh)};
    return true;
}

bool readFormat1or2(const Dictionary& frame, int format, FrameGeometry& g) {
    if (!parseRectText(frame.valueForKey("frame")->text(), g.rect)) return false;
    if (!parseOptional(frame, "offset", g.offset, parsePointText)) return false;
    if (!parseOptional(frame, "sourceSize", g.originalSize, parseSizeText)) return false;
    // Formats 1 and 2 differ only here: a format 1 frame is never rotated, even if its entry has
    // the key.
    g.rotated = format == 2 && frame.boolForKey("rotated");
    return true;
}

bool readFormat3(const Dictionary& frame, FrameGeometry& g) {
    if (!parseRectText(frame.valueForKey("textureRect")->text(), g.rect)) return false;
    if (!parseOptional(frame, "spriteOffset", g.offset, parsePointText)) return false;
    if (!parseOptional(frame, "spriteSourceSize", g.originalSize, parseSizeText)) return false;
    g.rotated = frame.boolForKey("textureRotated");
    if (const Array* aliases = frame.arrayForKey("aliases")) {
        // Empty entries are skipped, so "" never becomes an alias.
        for (size_t i = 0; i < aliases->count(); ++i)
            if (!aliases->stringAtIndex(i)->isEmpty()) g.aliases.push_back(aliases->stringAtIndex(i)->text());
    }
    return true;
}

// Reads one entry of "frames"; nothing when it is not a dictionary or its geometry is broken.
std::optional<FrameGeometry> readFrame(const Ref* entry, int format) {
    // The cast gives null for a null entry as well as for one of another type, so both count as
    // broken.
    const auto* frame = dynamic_cast<const Dictionary*>(entry);
    if (!frame) return std::nullopt;
    FrameGeometry g;
    // Formats 1 and 2 share the last branch; addFromFile has already refused anything outside 0 to
    // 3.
    const bool ok = format == 0 ? readFormat0(*frame, g) : format == 3 ? readFormat3(*frame, g) : readFormat1or2(*frame, format, g);
    if (!ok || g.rect.size.width < 0 || g.rect.size.height < 0) return std::nullopt;
    // Replaced whole, not side by side: a 40 by 30 rect with an original size of 0 by 50 gets 40
    // by 30.
    if (g.originalSize.width <= 0 || g.originalSize.height <= 0) g.originalSize = g.rect.size;
    return g;
}

// The atlas's picture: beside the atlas first, then wherever the search finds it.
std::string atlasTexturePath(const std::string& atlasPath, const std::string& textureName) {
    // An absolute path is returned without checking that the file exists; a missing one fails in
    // addFromFile, when the picture is loaded.
    if (!textureName.empty() && textureName.front() == '/') return textureName;
    const std::string beside = path::appendingComponent(path::deletingLastComponent(atlasPath), textureName);
    if (FileSystem::shared().isFileExist(beside)) return beside;
    return FileSystem::shared().fullPathForFilename(textureName);
}

// "a, b, c" for a log line, cut after a few names.
std::string listForLog(const std::vector<std::string>& names) {
    constexpr size_t shown = 5;
    std::string text;
    for (size_t i = 0; i < names.size() && i < shown; ++i) text += (i ? ", " : "") + names[i];
    // Seven names give the first five and then " and 2 more".
    if (names.size() > shown) text += formatString(" and %zu more", names.size() - shown);
    return text;
}

}  // namespace

FrameAtlasStore& FrameAtlasStore::shared() {
    // Allocated on first use and never deleted, so the store remains usable while other static
    // objects are destroyed at exit.
    static FrameAtlasStore* store = new FrameAtlasStore();
    return *store;
}

// ---- 2. adding an atlas file ---------------------------------------------------------------

bool FrameAtlasStore::addSpriteFramesWithFile(const std::string& plist) { return addFromFile(plist, nullptr); }

bool FrameAtlasStore::addSpriteFramesWithFile(const std::string& plist, const std::string& textureName) {
    return addFromFile(plist, &textureName);
}

// Every check that can fail the whole file comes before the first write to frames_, aliases_ and
// atlases_, so a false result leaves those maps as they were. After that point a bad frame costs
// only itself. A null textureName leaves the choice of picture to the atlas.
bool FrameAtlasStore::addFromFile(const std::string& plist, const std::string* textureName) {
    FileSystem& files = FileSystem::shared();
    const std::string fullPath = files.fullPathForFilename(plist);
    // The key is the full path, so two names that resolve to the same file load it once.
    if (atlases_.count(fullPath)) return true;
    if (!files.isFileExist(fullPath)) {
        log("Atlas %s could not be read: no such file", fullPath.c_str());
        return false;
    }
    const Dictionary* atlas = Dictionary::createWithContentsOfFile(fullPath);
    if (!atlas) return false;  // the property-list reader has logged why
    const Dictionary* frames = atlas->objectForKeyAs<Dictionary>("frames");  // the line below says why
    if (!frames) {
        log("Atlas %s could not be read: it has no \"frames\" dictionary", fullPath.c_str());
        return false;
    }
    const Dictionary* metadata = atlas->dictionaryForKey("metadata");
    // An atlas without metadata is read as format 0.
    const int format = metadata ? metadata->intForKey("format") : 0;
    if (format < 0 || format > 3) {
        log("Atlas %s could not be read: unknown format %d", fullPath.c_str(), format);
        return false;
    }

    // The first source that has a name wins: the caller, textureFileName, realTextureFileName,
    // then the atlas's own file name, so ui/hud.plist falls back to hud.png.
    std::string pictureName;
    if (textureName) pictureName = *textureName;
    else if (metadata && !metadata->valueForKey("textureFileName")->isEmpty()) pictureName = metadata->valueForKey("textureFileName")->text();
    else if (metadata && !metadata->valueForKey("realTextureFileName")->isEmpty()) pictureName = metadata->valueForKey("realTextureFileName")->text();
    else pictureName = path::lastComponent(path::deletingExtension(fullPath)) + ".png";
    const std::string picturePath = atlasTexturePath(fullPath, pictureName);
    std::string problem;
    Texture* texture = TextureStore::shared().addImage(picturePath, problem);
    if (!texture) {
        log("Atlas %s could not be read: its picture %s: %s", fullPath.c_str(), picturePath.c_str(), problem.c_str());
        return false;
    }

    // Keeps the names this atlas adds, so that removeSpriteFramesFromFile can drop them without
    // reading the file again.
    AtlasRecord record;
    std::vector<std::string> broken;
    for (const auto& [name, entry] : *frames) {
        const std::optional<FrameGeometry> g = readFrame(entry.get(), format);
        if (!g) {
            broken.push_back(name);
            continue;
        }
        // A name that is already present is replaced, so the atlas added last supplies the frame.
        frames_[name] = SpriteFrame::create(texture, g->rect, g->rotated, g->offset, g->originalSize);
        record.frameNames.push_back(name);
        for (const std::string& alias : g->aliases) {
            // The alias holds the frame's name, not the frame, so it follows whatever frame is
            // later stored under that name.
            aliases_[alias] = name;
            record.aliases.push_back(alias);
        }
    }
    if (!broken.empty())
        log("Atlas %s: left out %zu frame(s) with broken geometry: %s", fullPath.c_str(), broken.size(), listForLog(broken).c_str());
    // Recorded even when some frames were left out, so adding the file again returns true without
    // parsing it or logging them a second time.
    atlases_[fullPath] = std::move(record);
    return true;
}

// ---- 3. lookup and removal -----------------------------------------------------------------

SpriteFrame* FrameAtlasStore::spriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) log("Sprite frame %s not found", name.c_str());
    return frame;
}

// Real names come before aliases, so a frame hides an alias of the same name. An alias is followed
// one step: its target is looked up among the frames only. A miss gives null without a log line.
SpriteFrame* FrameAtlasStore::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        if (auto alias = aliases_.find(name); alias != aliases_.end()) it = frames_.find(alias->second);
    }
    // The map keeps its own reference and the caller gets a plain pointer; whoever needs the frame
    // past its removal must hold a reference.
    return it == frames_.end() ? nullptr : it->second.get();
}

void FrameAtlasStore::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // No atlas record is written, so a frame under a name that no atlas uses is not removed along
    // with an atlas file.
    frames_[name] = frame;
}

// An alias stands for its frame here: removing the alias removes the target and, through
// removeFrames, the target's other aliases.
void FrameAtlasStore::removeSpriteFrameByName(const std::string& name) {
    if (frames_.count(name)) {
        removeFrames({name});
    } else if (auto alias = aliases_.find(name); alias != aliases_.end()) {
        // Copied first, because erasing the entry destroys the string.
        const std::string target = alias->second;
        aliases_.erase(alias);
        removeFrames({target});
    }
}

// The partial removals all end here, which keeps the three maps in step. The names must be those
// of frames; an alias would erase nothing from frames_.
void FrameAtlasStore::removeFrames(const std::unordered_set<std::string>& names) {
    for (const std::string& name : names) frames_.erase(name);
    // Matches on the target: with "hero" standing for "hero_1", removing "hero_1" drops "hero",
    // which would otherwise lead nowhere.
    std::erase_if(aliases_, [&](const auto& entry) { return names.count(entry.second) != 0; });
    // An atlas that lost a frame is forgotten, so that adding it again brings the frame back.
    std::erase_if(atlases_, [&](const auto& entry) {
        // One lost frame is enough: an atlas of a, b and c that loses b is forgotten, while a and
        // c stay in frames_.
        for (const std::string& frameName : entry.second.frameNames)
            if (names.count(frameName)) return true;
        return false;
    });
}

// Also false for an atlas that was added and has since lost a frame.
bool FrameAtlasStore::hasAtlasFile(const std::string& plist) const {
    return atlases_.count(FileSystem::shared().fullPathForFilename(plist)) != 0;
}

void FrameAtlasStore::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = atlases_.find(FileSystem::shared().fullPathForFilename(plist));
    if (it == atlases_.end()) return;
    // Moved out before the erase, since the names are still needed once the entry is gone.
    const AtlasRecord record = std::move(it->second);
    atlases_.erase(it);
    for (const std::string& alias : record.aliases) aliases_.erase(alias);
    removeFrames({record.frameNames.begin(), record.frameNames.end()});
}

void FrameAtlasStore::removeUnusedSpriteFrames() {
    std::unordered_set<std::string> unused;
    // A count of 1 means that frames_ holds the last reference. The names are gathered first
    // because erasing inside this loop would invalidate its iterator.
    for (const auto& [name, frame] : frames_)
        if (frame->getReferenceCount() == 1) unused.insert(name);
    if (!unused.empty()) removeFrames(unused);
}

// All three maps must go together: an entry left in atlases_ would make a later add of that file
// return true without bringing its frames back.
void FrameAtlasStore::removeSpriteFrames() {
    frames_.clear();
    aliases_.clear();
    atlases_.clear();
}

}  // namespace zl
