// FrameAtlasStore: every named sprite frame, most of them read from property-list atlases.
//
// An atlas is a dictionary with "frames" (frame name -> its geometry) and "metadata" ("format",
// "textureFileName" or "realTextureFileName"). Its picture is the metadata's texture file, or
// else the atlas's own name with ".png"; it is looked for beside the atlas first, then through
// the FileSystem. Frame geometry is in texture pixels, by format:
//   0     numbers "x", "y", "width", "height", "offsetX", "offsetY", "originalWidth", "originalHeight"
//   1, 2  "frame" "{{x,y},{w,h}}", "offset" "{x,y}", "sourceSize" "{w,h}", "rotated" (2 only)
//   3     "textureRect", "spriteOffset", "spriteSourceSize", "textureRotated", "aliases" (array)
// The frame rectangle is kept as the atlas gives it: the picture's upright size, so a rotated
// frame covers height x width pixels of the texture. A missing untrimmed size is the frame's
// own size.
//
// An atlas file is read once: adding it again does nothing until its frames are removed. A
// broken atlas is reported in one log line naming the file and the problem, and nothing of
// it that is broken gets in (a frame with a broken rectangle is left out, the rest added).
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/media/SpriteFrame.h"

namespace zl {

/// The process's cache of sprite frames by name.
class FrameAtlasStore {
public:
    static FrameAtlasStore& shared();

    /// Adds the frames of the atlas `plist` (resolved through the FileSystem) over the picture
    /// its metadata names. True when its frames are in the store (now or from before).
    bool addSpriteFramesWithFile(const std::string& plist);
    /// The same over the picture `textureName` instead of the one the atlas names.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureName);

    /// The frame called `name` (or by one of its aliases); null with one log line when none.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    /// The same without the log line, for callers that try a frame name before a file name.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    /// Stores `frame` (retained) under `name`, replacing any frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Removes the frame called `name`, or the alias `name` and the frame it stands for.
    void removeSpriteFrameByName(const std::string& name);
    /// Whether the atlas `plist` was read and its frames are in the store.
    bool hasAtlasFile(const std::string& plist) const;
    /// Removes the frames and aliases the atlas `plist` added; it can then be added again.
    void removeSpriteFramesFromFile(const std::string& plist);
    /// Removes every frame only the store holds (reference count 1).
    void removeUnusedSpriteFrames();
    /// Removes every frame, alias and record of read atlases.
    void removeSpriteFrames();
    /// Number of frames (aliases not counted).
    size_t count() const { return frames_.size(); }

private:
    FrameAtlasStore() = default;

    // What one atlas file added, so that it can be taken back.
    struct AtlasRecord {
        std::vector<std::string> frameNames;
        std::vector<std::string> aliases;
    };

    bool addFromFile(const std::string& plist, const std::string* textureName);
    void removeFrames(const std::unordered_set<std::string>& names);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::string> aliases_;  // alias -> frame name
    std::unordered_map<std::string, AtlasRecord> atlases_;  // full path -> what it added
};

}  // namespace zl
