#include "world/Particle.h"

#include <utility>

#include "app/Content.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "world/GameObject.h"
#include "world/ObjectHooks.h"
#include "world/TextOperations.h"

namespace zl {

namespace {

// Half size: particle lists are made for the double-resolution screen.
constexpr float kParticleScale = 0.5f;

constexpr std::pair<std::string_view, ParticlePositionType> kPositionTypes[] = {
    {"free", ParticlePositionType::Free},
    {"relative", ParticlePositionType::Relative},
    {"grouped", ParticlePositionType::Grouped},
};

}  // namespace

ParticlePositionType Particle::positionTypeNamed(std::string_view name) {
    for (const auto& [key, type] : kPositionTypes) {
        if (key == name) return type;
    }
    return ParticlePositionType::Free;
}

std::string Particle::payloadPath(const std::string& file) {
    const String* path = Content::sharedInstance()->getSpecifiledContentPath(SkuType::Particles, file);
    return path ? FileSystem::shared().fullPathForFilename(path->text()) : std::string();
}

Particle* Particle::nodeWithGameObject(GameObject* object) {
    return createAutoreleased<Particle>([&](Particle& p) { return p.initWithGameObject(object); });
}

bool Particle::initWithGameObject(GameObject* object) {
    const Dictionary* node = object ? dynamic_cast<const Dictionary*>(object->getAttribute("node")) : nullptr;
    const std::string file = node ? node->valueForKey("file")->text() : std::string();

    bool loaded = false;
    const std::string themed = ObjectHooks::shared().pathForParticleFile(file);
    FileSystem& files = FileSystem::shared();
    if (!themed.empty() && files.isFileExist(themed)) {
        if (Dictionary* list = Dictionary::createWithContentsOfFile(themed))
            loaded = initWithDictionary(list, path::deletingLastComponent(themed), themed);
    }
    if (!loaded && !file.empty()) {
        const std::string payload = payloadPath(file);
        if (Dictionary* list = Dictionary::createWithContentsOfFile(payload))
            loaded = initWithDictionary(list, path::deletingLastComponent(payload), payload);
    }
    if (!loaded) {
        initWithTotalParticles(0);
        log("Object of type %s could not load particle file: %s", object ? object->getType().c_str() : "", file.c_str());
    }
    setScale(kParticleScale);
    stopSystem();
    setPositionType(ParticlePositionType::Free);
    if (node) setPositionType(positionTypeNamed(node->valueForKey("position-type")->text()));
    resetSystem();
    return true;
}

Particle* Particle::particleWithFullPath(const std::string& fullPath) {
    Dictionary* list = Dictionary::createWithContentsOfFile(fullPath);
    if (!list) return nullptr;
    const std::string base = path::deletingLastComponent(TextOperations::deleteWhiteSpaceAndNewlineCharacter(fullPath));
    Particle* particle =
        createAutoreleased<Particle>([&](Particle& p) { return p.initWithDictionary(list, base, fullPath); });
    if (!particle) return nullptr;
    particle->stopSystem();
    particle->setScale(kParticleScale);
    return particle;
}

}  // namespace zl
