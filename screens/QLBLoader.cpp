/*
 * Loads the pictures of a loading list asynchronously, and preloads the first world's particles,
 * patterns and themes in plain blocking calls. For a list, start() lowers the finished flag,
 * loadTexture() gathers the names and sends the requests, and loadTextureComplete() counts the
 * answers until the last one raises the flag again. The list path and the flag are static and so
 * shared between loaders, while the names and counters belong to each loader. The preloading
 * functions need no loader object.
 */
#include "screens/QLBLoader.h"

#include <thread>

#include "app/SettingsManager.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/io/FileSystem.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/media/TextureStore.h"
#include "world/Particle.h"
#include "world/ParticleCache.h"
#include "world/PatternDefCache.h"
#include "world/RandomTheme.h"
#include "world/ThemeManager.h"
#include "world/ZLTheme.h"

namespace zl {

std::string QLBLoader::listPath_;
// Atomic because load() can write it on a worker thread while another thread polls it.
std::atomic<bool> QLBLoader::finished_{false};

namespace {

constexpr char kDefaultCharacter[] = "com.fernwick.zorblift2.char.zadeziv";

// A null array adds nothing and entries that are not strings are skipped, so callers can pass the
// result of a lookup unchecked.
void appendTexts(const Array* names, std::vector<std::string>& out) {
    if (!names) return;
    for (const RefPtr<Ref>& item : *names)
        if (const auto* name = dynamic_cast<const String*>(item.get())) out.push_back(name->text());
}

// Every name of `names` as "<world>/patterns/<name>" into the pattern cache.
void preloadPatterns(const std::string& world, const Array* names) {
    if (!names) return;
    for (const RefPtr<Ref>& item : *names)
        if (const auto* name = dynamic_cast<const String*>(item.get()))
            PatternDefCache::sharedInstance()->patternDefWithFile(formatString("%s/patterns/%s", world.c_str(), name->text().c_str()));
}

}  // namespace

QLBLoader* QLBLoader::create(const std::string& listPath) {
    return createAutoreleased<QLBLoader>([&](QLBLoader& loader) { return loader.initWithList(listPath); });
}

bool QLBLoader::initWithList(const std::string& listPath) {
    // The path is static, so creating a second loader before the first one starts makes both read
    // the second list.
    listPath_ = listPath;
    return true;
}

bool QLBLoader::IsLoadFinish() { return finished_.load(); }

void QLBLoader::load() { finished_.store(true); }

void QLBLoader::start() {
    // The flag must be lowered before loadTexture(), which raises it itself when there is nothing
    // to load; the other order would wipe that out and leave a waiting scene stuck.
    finished_.store(false);
    loadTexture();
}

// Groups that are absent add nothing, and duplicates are kept, each counting as a picture of its
// own. Two "texture" names, "loadCharacter", one fever picture and three under the chosen theme
// give 2 + 1 + 1 + 3 = 7 entries.
std::vector<std::string> QLBLoader::picturesOfList(const Dictionary& list, const std::string& character,
                                                   const std::string& themeSku) {
    std::vector<std::string> pictures;
    appendTexts(list.arrayForKey("texture"), pictures);
    if (list.containsKey("loadCharacter")) pictures.push_back(formatString("%s/%s", character.c_str(), "character.png"));
    appendTexts(list.arrayForKey(kFeverTheme), pictures);
    if (const Dictionary* themes = list.dictionaryForKey("loadRandomTheme")) appendTexts(themes->arrayForKey(themeSku), pictures);
    return pictures;
}

void QLBLoader::loadTexture() {
    TextureStore& textures = TextureStore::shared();
    // Unused textures go before the new requests are made, so old and new pictures need not be
    // held together.
    textures.removeUnusedTextures();
    // The next run starts with the theme chosen now, so its pictures are the ones loaded.
    RandomTheme* themes = RandomTheme::sharedInstance();
    themes->randomTheme();
    RefPtr<Dictionary> list = Dictionary::createWithContentsOfFile(FileSystem::shared().fullPathForFilename(listPath_));
    pictures_.clear();
    if (list) {
        std::string character = SettingsManager::sharedSettingsManager()->getStringForKey("selected-character");
        if (character.empty()) character = kDefaultCharacter;
        pictures_ = picturesOfList(*list, character, themes->getRandomThemeSku());
    } else {
        log("The loading list %s could not be read; nothing to load", listPath_.c_str());
    }
    // Both counters are set before the first request, so an answer is compared with the full total
    // however soon it comes.
    total_ = pictures_.size();
    loaded_ = 0;
    // With no requests there will be no answer to raise the flag, so it is raised here.
    if (total_ == 0) {
        load();
        return;
    }
    WeakRef<QLBLoader> self(this);  // the scene may go (and this loader with it) before the answers come
    for (const std::string& picture : pictures_) {
        textures.addImageAsync(picture, [self](Texture* texture) {
            if (QLBLoader* loader = self.get()) loader->loadTextureComplete(texture);
        });
    }
}

void QLBLoader::loadTextureComplete(Texture*) {
    // With three pictures the count goes 1, 2, 3, and only the third answer gets past this line.
    if (++loaded_ < total_) return;
    std::thread worker(&QLBLoader::load);
    worker.join();
}

void QLBLoader::preloadGameParticleCollection() {
    FileSystem& files = FileSystem::shared();
    const std::string atlas = files.fullPathForFilename("com.fernwick.zorblift2.tx.game/particles.plist");
    // A missing atlas skips only this step; the particle list below is still read.
    if (files.isFileExist(atlas)) FrameAtlasStore::shared().addSpriteFramesWithFile(atlas);
    const std::string launch = files.fullPathForFilename(kLaunchList);
    if (!files.isFileExist(launch)) return;
    RefPtr<Dictionary> list = Dictionary::createWithContentsOfFile(launch);
    const Array* particles = list ? list->arrayForKey("particle") : nullptr;
    if (!particles) return;
    for (const RefPtr<Ref>& item : *particles) {
        const auto* entry = dynamic_cast<const Dictionary*>(item.get());
        const auto* file = entry ? entry->objectForKeyAs<String>("particle") : nullptr;
        // An entry needs both a file name and a count to be preloaded. A non-null file implies a
        // non-null entry, so entry needs no check of its own.
        if (file && entry->containsKey("count"))
            ParticleCache::sharedInstance()->preloadParticleForFile(file->text(), entry->intForKey("count"));
    }
}

void QLBLoader::preloadGameThemeCollection() {
    RefPtr<Dictionary> definition = Dictionary::createWithContentsOfFile(formatString("dlc/payloads/%s/world.plist", kFirstWorld));
    if (!definition) return;
    std::vector<std::string> skus;
    if (const Array* themes = definition->arrayForKey("themes")) {
        for (const RefPtr<Ref>& item : *themes) {
            const auto* entry = dynamic_cast<const Dictionary*>(item.get());
            if (const String* sku = entry ? entry->valueForKey("sku") : nullptr) skus.push_back(sku->text());
        }
    }
    // Fever themes are listed as plain strings, unlike the "themes" entries, which are
    // dictionaries holding a "sku".
    appendTexts(definition->arrayForKey("fever-themes"), skus);
    ThemeManager* manager = ThemeManager::sharedInstance();
    for (const std::string& sku : skus) {
        // The lookup comes first, so no ZLTheme is allocated for a theme that is already built.
        // Only themes built in this call reach the trace.
        if (manager->themeForSku(sku) || !manager->buildTheme(sku, new ZLTheme())) continue;
        Trace::shared().record("loading", {{"theme", sku}});
    }
}

void QLBLoader::preloadGamePatternCollection() {
    const std::string world = kFirstWorld;
    RefPtr<Dictionary> definition = Dictionary::createWithContentsOfFile(formatString("dlc/payloads/%s/world.plist", world.c_str()));
    // The key decides for the whole function: without it the other pattern lists are not read
    // either. If it is there but not a string, only the start pattern is skipped.
    if (!definition || !definition->containsKey("start-pattern")) return;
    if (const auto* start = definition->objectForKeyAs<String>("start-pattern")) {
        PatternDefCache::sharedInstance()->patternDefWithFile(formatString("%s/patterns/%s", world.c_str(), start->text().c_str()));
    }
    preloadPatterns(world, definition->arrayForKey("patterns"));
    const Array* difficulties = definition->arrayForKey("pattern-difficulties");
    if (!difficulties) return;
    for (const RefPtr<Ref>& item : *difficulties) {
        const auto* listName = dynamic_cast<const String*>(item.get());
        // Each entry names another key of the same definition, whose array is then preloaded.
        // "patterns" was loaded above and is left out, and a name with no array behind it adds
        // nothing.
        if (listName && listName->text() != "patterns") preloadPatterns(world, definition->arrayForKey(listName->text()));
    }
}

}  // namespace zl
