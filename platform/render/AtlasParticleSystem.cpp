// AtlasParticleSystem: the atlas frame comes before the engine's own texture rules.
#include "platform/render/AtlasParticleSystem.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/media/FrameAtlasStore.h"

namespace zl {

AtlasParticleSystem* AtlasParticleSystem::create(const std::string& file) {
    return createAutoreleased<AtlasParticleSystem>([&](AtlasParticleSystem& e) { return e.initWithFile(file); });
}

AtlasParticleSystem* AtlasParticleSystem::createWithDictionary(Dictionary* dictionary, const std::string& directory,
                                                               const std::string& label) {
    return createAutoreleased<AtlasParticleSystem>(
        [&](AtlasParticleSystem& e) { return e.initWithDictionary(dictionary, directory, label); });
}

bool AtlasParticleSystem::initTextureFromDictionary(Dictionary* dictionary, const std::string& directory,
                                                    const std::string& label) {
    // A texture that is already set wins, and none of the dictionary's sources is looked at.
    if (getTexture()) return true;
    const std::string& name = dictionary->valueForKey("textureFileName")->text();
    if (!name.empty()) {
        // A matching frame ends the search, so it hides a picture file of the same name.
        if (SpriteFrame* frame = FrameAtlasStore::shared().findSpriteFrame(name)) {
            // The rectangle is passed in points, and the rotation flag must go with it because the
            // rectangle gives the upright size while a rotated frame lies turned in the texture.
            setTextureWithRect(frame->getTexture(), frame->getRect(), frame->isRotated());
            return true;
        }
    }
    // An empty name and a name that matches no frame both arrive here.
    return loadTextureFileOrData(dictionary, directory, label);
}

}  // namespace zl
