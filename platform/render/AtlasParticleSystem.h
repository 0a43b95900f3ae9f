// AtlasParticleSystem: the particle emitter every effect of the game uses. Its texture may be
// a frame of a loaded atlas instead of a picture file: the list's "textureFileName" is first
// looked up as a frame, then read as a file beside the list, then decoded from the list's
// "textureImageData" (Base64 of a gzip-compressed picture). An empty "textureImageData" leaves
// the emitter without texture; a picture that does not decode or inflate fails the creation.
#pragma once

#include <string>

#include "platform/render/ParticleEmitter.h"

namespace zl {

/// A particle emitter whose texture can be an atlas frame.
class AtlasParticleSystem : public ParticleEmitter {
public:
    /// A new emitter from the particle list `file`; null (with one log line) when it fails.
    static AtlasParticleSystem* create(const std::string& file);
    /// A new emitter from a list already read, with pictures looked for in `directory`.
    static AtlasParticleSystem* createWithDictionary(Dictionary* dictionary, const std::string& directory,
                                                     const std::string& label = "");

protected:
    bool initTextureFromDictionary(Dictionary* dictionary, const std::string& directory,
                                   const std::string& label) override;
};

}  // namespace zl
