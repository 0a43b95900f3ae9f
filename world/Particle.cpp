/*
 * Particle effects are built here from property lists supplied by ParticleListCache, either for a
 * game object's "node" block or straight from a full path. The object route tries the theme's
 * list, then the payload's, and ends with an empty system if both fail; the path route returns
 * null instead. Both stop the system and halve its scale, but only the object route starts it
 * again. preloadLists must form its paths the same way as these lookups, or the lists it reads
 * ahead would not be the ones asked for.
 */
#include "world/Particle.h"

#include <utility>
#include <vector>

#include "app/Content.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/render/ParticleListCache.h"
#include "world/GameObject.h"
#include "world/ObjectHooks.h"
#include "world/TextOperations.h"
#include "world/Theme.h"
#include "world/ThemeManager.h"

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

// The match is exact and case-sensitive: "grouped" gives Grouped, while "Grouped" falls through to
// Free.
ParticlePositionType Particle::positionTypeNamed(std::string_view name) {
    for (const auto& [key, type] : kPositionTypes) {
        if (key == name) return type;
    }
    return ParticlePositionType::Free;
}

std::string Particle::payloadPath(const std::string& file) {
    // Two steps are needed: the content lookup gives the payload's path for the file, and the file
    // system turns that into a full path. When the lookup gives nothing, the result is empty.
    const String* path = Content::sharedInstance()->getSpecifiledContentPath(SkuType::Particles, file);
    return path ? FileSystem::shared().fullPathForFilename(path->text()) : std::string();
}

void Particle::preloadLists() {
    const String* directory = Content::sharedInstance()->getSpecifiledContentPath(SkuType::Particles, "");
    if (!directory) return;
    std::vector<const Theme*> themes;
    if (const Dictionary* registered = ThemeManager::sharedInstance()->getThemes()) {
        for (const auto& [sku, theme] : *registered)
            if (const auto* known = dynamic_cast<const Theme*>(theme.get())) themes.push_back(known);
    }
    std::vector<std::string> paths;
    for (const std::string& name : FileSystem::shared().contentFileNamesIn(directory->text(), ".plist")) {
        paths.push_back(payloadPath(name));
        // With two registered themes, each file name adds three paths: the payload's and one for
        // each theme. Nothing here checks that a theme really has the file.
        for (const Theme* theme : themes) paths.push_back(theme->pathForParticleFile(name));
    }
    ParticleListCache::shared().preload(paths);
}

Particle* Particle::nodeWithGameObject(GameObject* object) {
    return createAutoreleased<Particle>([&](Particle& p) { return p.initWithGameObject(object); });
}

bool Particle::initWithGameObject(GameObject* object) {
    // Null when there is no object, no "node" attribute, or one that is not a dictionary. The file
    // name is then empty, and the position type below stays Free.
    const Dictionary* node = object ? dynamic_cast<const Dictionary*>(object->getAttribute("node")) : nullptr;
    const std::string file = node ? node->valueForKey("file")->text() : std::string();

    bool loaded = false;
    ParticleListCache& lists = ParticleListCache::shared();
    const std::string themed = ObjectHooks::shared().pathForParticleFile(file);
    if (Dictionary* list = lists.listAt(themed)) loaded = initWithDictionary(list, path::deletingLastComponent(themed), themed);
    // The payload is tried both when the theme has no list and when its list was found but could
    // not initialise the system.
    if (!loaded && !file.empty()) {
        const std::string payload = payloadPath(file);
        if (Dictionary* list = lists.listAt(payload))
            loaded = initWithDictionary(list, path::deletingLastComponent(payload), payload);
    }
    if (!loaded) {
        // A system of zero particles takes the place of the missing one, so that the calls below
        // work on an initialised object and the owner still gets a node.
        initWithTotalParticles(0);
        log("Object of type %s could not load particle file: %s", object ? object->getType().c_str() : "", file.c_str());
    }
    setScale(kParticleScale);
    // The position type is changed while the system is stopped; resetSystem then starts it afresh
    // with the final type.
    stopSystem();
    setPositionType(ParticlePositionType::Free);
    if (node) setPositionType(positionTypeNamed(node->valueForKey("position-type")->text()));
    resetSystem();
    return true;
}

Particle* Particle::particleWithFullPath(const std::string& fullPath) {
    Dictionary* list = ParticleListCache::shared().listAt(fullPath);
    if (!list) return nullptr;
    const std::string base = path::deletingLastComponent(TextOperations::deleteWhiteSpaceAndNewlineCharacter(fullPath));
    Particle* particle =
        createAutoreleased<Particle>([&](Particle& p) { return p.initWithDictionary(list, base, fullPath); });
    if (!particle) return nullptr;
    // There is no resetSystem here and the position type stays as initialisation left it, so
    // whoever plays the effect must start it.
    particle->stopSystem();
    particle->setScale(kParticleScale);
    return particle;
}

}  // namespace zl
