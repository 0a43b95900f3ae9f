/*
 * Runs the screen with the music and sound switches and the ways to the about and help screens.
 * Loading the layout calls back into this scene, which adds the layout as a child and remembers
 * the two toggles by item name. onEnter() then shows the stored settings on them and subscribes to
 * button clicks, which handleButtonWithNotification() passes to one handler per name. The handlers
 * change the stored settings, not the toggles.
 */
#include "screens/ExtrasLayer.h"

#include "app/QLBAudioEngine.h"
#include "app/SettingsManager.h"
#include "bridge/Analytics.h"
#include "gui/QLBBounceToggle.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUILayoutManager.h"
#include "gui/SceneFlow.h"
#include "platform/base/String.h"
#include "platform/events/NotificationHub.h"
#include "platform/media/AudioFile.h"
#include "platform/media/TextureStore.h"
#include "world/Theme.h"
#include "world/ThemeManager.h"

namespace zl {

namespace {

constexpr char kClicked[] = "QLBBounceButtonClicked";

// Shows a stored switch; a switch never stored becomes "true" and shows as the layout made it.
void showSwitch(const char* setting, QLBBounceToggle* toggle) {
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    const std::string value = settings->getStringForKey(setting);
    if (value == "false") {
        if (toggle) toggle->setBtnActivated(false);
    } else if (value == "true") {
        if (toggle) toggle->setBtnActivated(true);
    } else {
        // The default has to be stored, because onMusic() and onSFX() react only to an exact
        // "true" or "false"; with nothing stored, a press would change nothing.
        settings->setStringForKey(setting, "true");
    }
}

}  // namespace

ExtrasLayer* ExtrasLayer::create() {
    return createAutoreleased<ExtrasLayer>([](ExtrasLayer& scene) { return scene.init(); });
}

bool ExtrasLayer::init() {
    if (!Scene::init()) return false;
    // The scene passes itself as the receiver of the two QLBGUI callbacks below.
    QLBGUILayoutManager::loadLayoutWithFile(kLayoutFile, this);
    return true;
}

ExtrasLayer::~ExtrasLayer() {
    NotificationHub::shared().removeAllObservers(this);
    // The toggle references go first and the children next, so the texture sweep runs when this
    // scene no longer holds its nodes.
    musicToggle_ = nullptr;
    soundToggle_ = nullptr;
    removeAllChildren();
    TextureStore::shared().removeUnusedTextures();
}

void ExtrasLayer::QLBGUIFinishedLoadingLayoutNamed(const std::string&, QLBGUILayout* layout) { addChild(layout); }

void ExtrasLayer::QLBGUILayoutNamed(const std::string&, Node* node, const std::string& itemName, const std::string&) {
    // A node of another type leaves the reference null; showSwitch() allows for that and still
    // stores the default.
    if (itemName == kMusicButton) musicToggle_ = dynamic_cast<QLBBounceToggle*>(node);
    else if (itemName == kSoundButton) soundToggle_ = dynamic_cast<QLBBounceToggle*>(node);
}

void ExtrasLayer::onEnter() {
    Scene::onEnter();
    // Read again on each entry, so a setting changed while another screen was showing appears
    // correctly on return.
    showSwitch(QLBAudioEngine::kSoundsSetting, soundToggle_.get());
    showSwitch(QLBAudioEngine::kMusicSetting, musicToggle_.get());
    NotificationHub::shared().addObserver(this, kClicked, [this](Ref* info) { handleButtonWithNotification(info); });
    Analytics::trackCustomEvent(kEnteredEvent);
}

void ExtrasLayer::onExit() {
    // Pairs with onEnter(): after leaving, clicks on other screens that reuse a name such as
    // "close" do not reach this scene.
    NotificationHub::shared().removeObserver(this, kClicked);
    Scene::onExit();
}

void ExtrasLayer::handleButtonWithNotification(Ref* notification) {
    // The name picks the handler, and a name not listed here is ignored.
    const std::string name = clickedButtonName(notification);
    if (name == "close") onClose();
    else if (name == "about-btn") onAbout();
    else if (name == "help-btn") onHelp();
    else if (name == kMusicButton) onMusic();
    else if (name == kSoundButton) onSFX();
}

void ExtrasLayer::onClose() { SceneFlow::popScreen(); }
void ExtrasLayer::onAbout() { SceneFlow::pushScreen("AboutScene"); }
void ExtrasLayer::onHelp() { SceneFlow::pushScreen("HelpScene"); }

std::string ExtrasLayer::musicToResume() {
    Theme* theme = ThemeManager::sharedInstance()->getCurTheme();
    // A theme with SKU "abc" gives "abc/music/game.aac"; without a current theme the menu music is
    // used.
    const std::string name = theme ? formatString("%s/music/game.aac", theme->getSku().c_str()) : std::string(kMenuMusic);
    const std::string path = resolveAudioFile(name);  // the pack ships the music as OGG under the same name
    // When no file is found the plain name is returned, so the caller gets a name in either case.
    return path.empty() ? name : path;
}

void ExtrasLayer::onMusic() {
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    const std::string value = settings->getStringForKey(QLBAudioEngine::kMusicSetting);
    QLBAudioEngine* audio = QLBAudioEngine::sharedEngine();
    if (value == "true") {
        // Each press flips the stored text, and the branch is chosen by the value from before the
        // press.
        settings->setStringForKey(QLBAudioEngine::kMusicSetting, "false");
        audio->stopBackgroundMusic();
    } else if (value == "false") {
        // Written before playback begins, so code that reads the setting during the call already
        // finds music switched on.
        settings->setStringForKey(QLBAudioEngine::kMusicSetting, "true");
        audio->playBackgroundMusic(musicToResume(), true);
        audio->setBackgroundMusicVolume(1);
    }
}

void ExtrasLayer::onSFX() {
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    const std::string value = settings->getStringForKey(QLBAudioEngine::kSoundsSetting);
    // Only the setting changes here; unlike onMusic(), no call to the audio engine follows.
    if (value == "true") settings->setStringForKey(QLBAudioEngine::kSoundsSetting, "false");
    else if (value == "false") settings->setStringForKey(QLBAudioEngine::kSoundsSetting, "true");
}

}  // namespace zl
