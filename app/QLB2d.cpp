/*
 * Sets the framework up in two stages and then reacts to button clicks. The first access to the
 * shared instance puts the game's content directories ahead of those already installed, so game
 * files can be found before launch set-up runs. Launch set-up then registers the click observer,
 * fits the design to the window and fills in unset sound switches. Each click notification is
 * turned into a sound name, resolved to a file and handed to the audio engine.
 */
#include "app/QLB2d.h"

#include "app/ButtonSoundSource.h"
#include "app/ContentDirectories.h"
#include "app/DesignResolution.h"
#include "app/NotificationNames.h"
#include "app/QLBAudioEngine.h"
#include "app/SettingsManager.h"
#include "platform/base/Dictionary.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/FileSystem.h"
#include "platform/media/AudioFile.h"
#include "platform/scene/SceneManager.h"

namespace zl {

namespace {

constexpr float kSceneScale = 2.0f;  // art pixels per design point

std::vector<std::string> concatenated(const std::vector<std::string>& first, const std::vector<std::string>& then) {
    std::vector<std::string> out = first;
    out.insert(out.end(), then.begin(), then.end());
    return out;
}

void defaultToTrue(const char* setting) {
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    // Replaces only an empty value, so a stored "false" survives. Left empty, the setting would
    // read as false through getBoolForKey.
    if (settings->getStringForKey(setting).empty()) settings->setStringForKey(setting, "true");
}

}  // namespace

QLB2d* QLB2d::sharedInstance() {
    static QLB2d* instance = [] {
        auto* framework = new QLB2d();  // never released: lives until the process ends
        framework->initQLBFileDir();
        return framework;
    }();
    return instance;
}

void QLB2d::initQLB2d() {
    NotificationHub::shared().addObserver(this, notification::QLBBounceButtonClicked,
                                          [this](Ref* object) { handleButtonWithNotification(object); });
    initDesignResolution();
    defaultToTrue(QLBAudioEngine::kMusicSetting);
    defaultToTrue(QLBAudioEngine::kSoundsSetting);
}

void QLB2d::initDesignResolution() {
    SceneManager& scenes = SceneManager::shared();
    const DesignFit fit = chooseDesignFit(scenes.getView().getFrameSize());
    resolutionPolicy = fit.resolutionPolicy;
    widthRatio = fit.widthRatio;
    sceneScale_ = kSceneScale;
    // At 2, a 640 x 960 pixel image covers the whole 320 x 480 design.
    scenes.setContentScaleFactor(kSceneScale);
    designResolutionSize_ = kDesignResolutionSize;
    scenes.getView().setDesignResolutionSize(kDesignResolutionSize, static_cast<ResolutionPolicy>(resolutionPolicy));
}

void QLB2d::initQLBFileDir() {
    FileSystem& files = FileSystem::shared();
    files.purgeCachedEntries();
    // Saved before the change. A second run would save the extended list as the previous one and
    // put the game's directories in twice.
    previousSearchPaths_ = files.getSearchPaths();
    files.setSearchPaths(concatenated(gameSearchDirectories(), previousSearchPaths_));
    previousResolutionsOrder_ = files.getSearchResolutionsOrder();
    files.setSearchResolutionsOrder(concatenated(gameSearchSubDirectories(), previousResolutionsOrder_));
}

void QLB2d::handleButtonWithNotification(Ref* object) {
    std::string sound;
    // A null or non-Dictionary object, or a button entry that is no ButtonSoundSource, leaves the
    // name empty, so the default is used.
    if (auto* info = dynamic_cast<Dictionary*>(object))
        if (auto* button = dynamic_cast<ButtonSoundSource*>(info->objectForKey(notification_key::button)))
            sound = button->getActionSoundName();
    if (sound.empty()) sound = kDefaultButtonSound;
    // Through the audio-name mapping, so that ".aac" finds the sound the content pack ships.
    const std::string path = resolveAudioFile(sound);
    if (path.empty()) return;  // a missing click sound is skipped silently
    // playEffect checks the "sounds" switch itself, so none is checked here.
    QLBAudioEngine::sharedEngine()->playEffect(path, false);
}

}  // namespace zl
