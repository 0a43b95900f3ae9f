// SkuType: the kinds of content that live in their own payload directory.
#pragma once

namespace zl {

/// A content kind, numbered as callers pass it; values without a payload directory (4, 6 to 9,
/// 11 and any other) are valid to pass and map to nothing.
enum class SkuType : int {
    SoundEffects = 0,       // "sfx.game"
    Particles = 1,          // "pfx.game"
    Textures = 2,           // "tx.game"
    World = 3,              // "world.prima": worlds, themes, patterns
    ObjectDefinitions = 5,  // "obj.game"
    Music = 10,             // "music.game"
};

/// The payload directory name of `kind` ("obj.game"), or null when it has none.
const char* payloadDirectoryName(SkuType kind);

}  // namespace zl
