/*
 * Carries one run from loading to its end. Initialisation loads the world first, because the
 * preloads, the layers and the camera reset are pointless without it; once the scene's transition
 * is over, play chooses between a help screen and the start countdown, and playerGo marks the run
 * as started. From then on tick advances the world until no player object is left, and
 * startGameOver picks the scene that follows. A pause takes the world out of the scene while the
 * scene itself keeps ticking, so the number countdown can run and put the world back. The flags
 * for started, paused, countdown running, offer pending and game over decide which of these steps
 * may act.
 */
#include "world/Game.h"

#include <algorithm>
#include <cstring>

#include "app/Content.h"
#include "app/Globals.h"
#include "app/QLBAudioEngine.h"
#include "app/SettingsManager.h"
#include "gui/ObjFromName.h"
#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Random48.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/FileSystem.h"
#include "platform/media/AudioFile.h"
#include "platform/io/SaveWriter.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/EaseActions.h"
#include "platform/scene/InstantActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TransitionFade.h"
#include "platform/scene/SpriteNode.h"
#include "world/GameCamera.h"
#include "world/GameCameraBounds.h"
#include "world/GameLayers.h"
#include "world/GameobjectDefCache.h"
#include "world/Particle.h"
#include "world/Pattern.h"
#include "world/RunHooks.h"
#include "world/ThemeManager.h"
#include "world/ZLTheme.h"
#include "world/ZLWorld.h"
#include "gui/QLBColoredQuad.h"

namespace zl {

namespace {

// Decodes every effect of the sound-effects payload before the run's first frame: an effect
// first played during the run would be read from the disk then, in the middle of a frame.
void preloadSoundEffects() {
    const String* directory = Content::sharedInstance()->getSpecifiledContentPath(SkuType::SoundEffects, "");
    if (!directory) return;
    FileSystem& files = FileSystem::shared();
    for (const std::string& name : files.contentFileNamesIn(directory->text(), ""))
        QLBAudioEngine::sharedEngine()->preloadEffect(files.fullPathForFilename(directory->text() + name));
}

// Reads the definition file of every object type of the definitions payload before the run's
// first frame; the definitions are still built when their first object is made.
void preloadObjectDefinitionFiles() {
    const String* directory = Content::sharedInstance()->getSpecifiledContentPath(SkuType::ObjectDefinitions, "");
    if (!directory) return;
    // A type is named by its file without the extension: "crate.plist" is passed on as "crate".
    std::vector<std::string> types;
    for (const std::string& name : FileSystem::shared().contentFileNamesIn(directory->text(), ".plist"))
        types.push_back(name.substr(0, name.size() - std::strlen(".plist")));
    GameobjectDefCache::sharedInstance()->preloadDefinitionFiles(types);
}

// Sprites start this small so their scale-up starts from nothing.
constexpr float kTiny = 0.00001f;
constexpr char kDefaultWorld[] = "com.fernwick.zorblift2.world.prima";
// The order matters: menuGameStart shows index 0 first and ties the sound and the jump-off to
// index 1.
constexpr const char* kStartFrames[2] = {"fern-ly.png", "go.png"};
// Shown in array order; the resume hangs on the last entry, so a change of the count must also
// reach the time tables in runResumeCountdown.
constexpr const char* kNumberFrames[3] = {"Number_1.png", "Number_2.png", "Number_3.png"};
// Observed with handlers that do nothing: the screens post them while a run is on.
constexpr const char* kIgnored[] = {"GameSaveStar", "GameOverStages", "ShowProduct", "MUSIC_ENABLE",
                                    "QLBShowStoreMP", "QLBPPPurchaseAnimationFinished"};

// A sprite of the frame, or a blank one when the frame is missing (the countdown still runs).
SpriteNode* spriteForFrame(const char* name) {
    if (SpriteFrame* frame = FrameAtlasStore::shared().findSpriteFrame(name)) return SpriteNode::createWithSpriteFrame(frame);
    return SpriteNode::create();
}

// The elastic ease shoots past its target and settles, which makes a picture pop up. The two
// exponential eases below start slowly and finish fast, and serve for its exit.
ActionInterval* scaleElastic(float duration, float scale) { return EaseElasticOut::create(ScaleTo::create(duration, scale)); }
ActionInterval* scaleExpIn(float duration, float scale) { return EaseExponentialIn::create(ScaleTo::create(duration, scale)); }
ActionInterval* fadeExpIn(float duration) { return EaseExponentialIn::create(FadeOut::create(duration)); }

}  // namespace

Game* Game::create() {
    return createAutoreleased<Game>([](Game& g) { return g.init(); });
}

// The handlers capture this object's pointer, so they must be gone from the hub before the object
// is.
Game::~Game() { NotificationHub::shared().removeAllObservers(this); }

bool Game::init() {
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    settings->setBoolForKey("IsInGame", true);
    settings->setBoolForKey("click_saveme_ads", false);
    return initWithParams(false, nullptr);
}

bool Game::initWithParams(bool, GameDelegate* delegate) {
    if (!QLBScene::init()) return false;
    delegate_ = delegate;
    // These frames are added before the countdown sprites are made, since spriteForFrame only
    // looks up frames that are already loaded and otherwise falls back to a blank sprite.
    if (String* atlas = Content::sharedInstance()->getSpecifiledContentPath(SkuType::Textures, "gamelayerobjects.plist")) {
        if (FileSystem::shared().isFileExist(atlas->text())) FrameAtlasStore::shared().addSpriteFramesWithFile(atlas->text());
    }
    loadWorld();
    // Everything below uses the world without testing it again, so a run without one must stop
    // here.
    if (!world_) return false;
    world_->setGame(this);
    // What the run plays and shows is read now, not during its frames.
    preloadObjectDefinitionFiles();
    Particle::preloadLists();
    preloadSoundEffects();

    // The layer is made by class name, so this code depends on no concrete class. The node
    // reference owns it, while interface_ is the same object seen through its interface and stays
    // null when the class does not offer that; hence the separate tests of interface_ throughout.
    if (Node* layer = dynamic_cast<Node*>(ObjFromName::Create("UILayer")); layer && layer->init()) {
        interfaceNode_ = layer;
        interface_ = dynamic_cast<GameInterfaceLayer*>(layer);
        addChild(layer, kInterfaceZ);
        if (interface_) interface_->setGame(this);
        layer->setVisible(false);
        layer->setScale(kTiny);
    }
    if (Node* menu = dynamic_cast<Node*>(ObjFromName::Create("PauseMenuLayer")); menu && menu->init()) {
        pauseNode_ = menu;
        pauseMenu_ = dynamic_cast<GamePauseMenu*>(menu);
        menu->setVisible(false);
        addChild(menu, kPauseMenuZ);
    }
    addCountdownSprites();
    // Must come after loadWorld and while started_ is still false, because it resets the world and
    // runs one update on it.
    initGame();

    NotificationHub& hub = NotificationHub::shared();
    // Registered for the object's whole life, unlike the observers of onEnter and onExit; the
    // destructor removes it.
    hub.addObserver(this, "GameOverRestartGame", [this](Ref*) { menuRestartGame(); });
    for (const char* name : kIgnored) hub.addObserver(this, name, [](Ref*) {});
    schedule(&Game::tick);
    paused_ = false;
    RunHooks& hooks = RunHooks::shared();
    if (hooks.toasterNode) SceneManager::shared().setNotificationNode(hooks.toasterNode());
    if (interface_) interface_->setLayerShown(false);
    return true;
}

void Game::addCountdownSprites() {
    const Size window = SceneManager::shared().getWinSize();
    const Vec2 centre(window.width / 2, window.height / 2);
    // These sprites stay in the scene for the whole run, shrunk to almost nothing between uses.
    // The countdowns restart them instead of making new ones, so both loops must have filled the
    // arrays before a countdown begins.
    for (int i = 0; i < 2; ++i) {
        startSprites_[i] = spriteForFrame(kStartFrames[i]);
        startSprites_[i]->setPosition(centre);
        startSprites_[i]->setScale(kTiny);
        addChild(startSprites_[i].get(), 3);
    }
    for (int i = 0; i < 3; ++i) {
        numberSprites_[i] = spriteForFrame(kNumberFrames[i]);
        numberSprites_[i]->setPosition(centre);
        numberSprites_[i]->setScale(kTiny);
        addChild(numberSprites_[i].get(), 3);
    }
}

void Game::loadWorld() {
    Globals* globals = Globals::sharedInstance();
    const String* selected = globals->getValueOfVariable("selectedWorld");
    std::string id = selected ? selected->text() : std::string();
    // A missing variable and an empty one are treated alike. The default is also written back, so
    // later readers of the variable see the world that is really running.
    if (id.empty()) {
        id = kDefaultWorld;
        globals->storeVariableToGlobal(String::create(id), "selectedWorld");
    }
    world_ = ZLWorld::worldWithId(id);
    if (!world_) return;
    addChild(world_.get());
    if (Node* flash = world_->getFlash()) addChild(flash, 2);

    auto* theme = dynamic_cast<ZLTheme*>(ThemeManager::sharedInstance()->getCurTheme());
    if (theme) theme->childNodes(this);
    // The fever theme's nodes are added now but hidden. When both themes are the same object this
    // is skipped; otherwise its nodes would be added a second time and then hidden, although they
    // belong to the normal look.
    if (auto* fever = dynamic_cast<ZLTheme*>(ThemeManager::sharedInstance()->getFeverTheme()); fever && fever != theme) {
        fever->childNodes(this);
        fever->hide();
    }
    if (theme) {
        const std::string music = theme->pathForMusicFile("game.aac");
        // The old music is stopped only after a playable file has been found, so a theme without
        // music leaves whatever was playing untouched.
        if (!resolveAudioFile(music).empty()) {  // the pack's music is OGG under the same name
            QLBAudioEngine* audio = QLBAudioEngine::sharedEngine();
            audio->stopBackgroundMusic();
            audio->playBackgroundMusic(music, true);
            audio->setBackgroundMusicVolume(1);
        }
    }
    RefPtr<Dictionary> info = RefPtr<Dictionary>::adopt(new Dictionary());
    info->setObject(world_.get(), "world");
    NotificationHub::shared().postNotification("QLB_CURRENT_WORLD_CHANGED", info.get());
}

void Game::initGame() {
    Random48::shared().srand48(Clock::shared().timeSeed());
    // One number is drawn and thrown away, so the run's random choices begin with the second
    // number after the seed.
    Random48::shared().lrand48();
    world_->resetLayer();
    GameCamera* camera = GameCamera::sharedInstance();
    camera->removeAllTargetObjects();
    camera->setTarget(Vec2());
    camera->setBounds(GameCameraBounds::cameraWithBounds(0, 0, std::numeric_limits<float>::infinity(), 0));
    camera->setUseBounds(true);
    // A frame of zero length updates the world once before it is first shown. As the run has not
    // started, the missing-player test in updateGame cannot end it here.
    updateGame(0);
    if (RunHooks::shared().resetScore) RunHooks::shared().resetScore();
}

void Game::onEnter() {
    QLBScene::onEnter();
    NotificationHub& hub = NotificationHub::shared();
    hub.addObserver(this, "GamePause", [](Ref*) {});
    hub.addObserver(this, "QLBOpenStore", [](Ref*) {});
    hub.postNotification("QLBGameSceneLoaded");
    hub.addObserver(this, "QLB_Mission_Complete", [](Ref*) {});
    if (RunHooks::shared().usageEvent) RunHooks::shared().usageEvent(70);
}

void Game::onExit() {
    NotificationHub& hub = NotificationHub::shared();
    // Takes back exactly the three observers added in onEnter, so entering the scene again does
    // not leave them registered twice.
    hub.removeObserver(this, "GamePause");
    hub.removeObserver(this, "QLBOpenStore");
    hub.removeObserver(this, "QLB_Mission_Complete");
    QLBScene::onExit();
    SettingsManager::sharedSettingsManager()->setBoolForKey("IsInGame", false);
}

void Game::onEnterTransitionDidFinish() {
    QLBScene::onEnterTransitionDidFinish();
    // pauseGame returns at once while the flag is set, so it is cleared first; the pause is then
    // carried out again in full, and neither play nor its countdown is reached.
    if (paused_) {
        paused_ = false;
        pauseGame();
        return;
    }
    if (interface_) interface_->showLayer();
    play();
}

// --- Start ------------------------------------------------------------------------------------

void Game::play() {
    RunHooks& hooks = RunHooks::shared();
    // A hook that answers true takes over the start: the run is not counted and no countdown
    // begins here.
    if (hooks.moveTeaching && hooks.moveTeaching(this)) return;
    SettingsManager* settings = SettingsManager::sharedSettingsManager();
    const int played = settings->getIntegerForKey("games-played");
    settings->setIntegerForKey("games-played", played + 1);
    bool helped = false;
    // The value was read before it was raised, so 0, 9 and 14 stand for the first, the tenth and
    // the fifteenth run. In each case the panel is tried only when the help screen's class does
    // not exist, and the countdown starts directly when neither can be shown.
    if (played == 0) {
        helped = addHelpScreen("HelpJumpScene", kHelpJumpTag) || showHowToPanel(0);
    } else if (played == 9) {
        helped = addHelpScreen("HelpUsingItemsScene", kHelpItemsTag) || showHowToPanel(1);
    } else if (played == 14) {
        if (ObjFromName::isRegistered("HelpWatchOutScene")) pauseGame();
        helped = addHelpScreen("HelpWatchOutScene", kHelpWatchOutTag) || showHowToPanel(2);
    }
    if (!helped) menuGameStart();
}

// Adds the help screen when its class exists; a missing one goes straight to the countdown.
bool Game::addHelpScreen(const char* className, int tag) {
    Node* help = dynamic_cast<Node*>(ObjFromName::Create(className));
    if (!help) return false;
    if (RunHooks::shared().suppressToasters) RunHooks::shared().suppressToasters(true);
    if (auto* screen = dynamic_cast<GameHelpScreen*>(help)) screen->setGame(this);
    addChild(help, 0, tag);
    return true;
}

bool Game::showHowToPanel(int panel) {
    // A false result sends play straight to the countdown, so it must mean that nothing is on the
    // screen waiting for the player.
    if (!interface_ || !interface_->showHowToPanel(panel)) return false;
    if (RunHooks::shared().suppressToasters) RunHooks::shared().suppressToasters(true);
    NotificationHub::shared().addObserver(this, "QLBBounceButtonClicked", [this](Ref* object) { onHowToButton(object); });
    return true;
}

// A button of a how-to panel closes it; the countdown starts.
void Game::onHowToButton(Ref* object) {
    auto* info = dynamic_cast<Dictionary*>(object);
    auto* button = info ? dynamic_cast<Node*>(info->objectForKey("button")) : nullptr;
    // Presses of buttons that belong to no panel arrive here as well. They give -1 and are
    // ignored, which leaves the panel open and the observer in place.
    const int panel = interface_ && button ? interface_->howToPanelOf(button) : -1;
    if (panel < 0) return;
    interface_->hideHowToPanel(panel);
    menuGameStart();
    // Without this, a later button press could reach the handler again during the run.
    NotificationHub::shared().removeObserver(this, "QLBBounceButtonClicked");
}

void Game::removeHelp() {
    // At most one of the three screens is removed. The countdown below starts even when none is
    // found.
    for (int tag : {kHelpJumpTag, kHelpItemsTag, kHelpWatchOutTag}) {
        if (getChildByTag(tag)) {
            removeChildByTag(tag);
            if (RunHooks::shared().suppressToasters) RunHooks::shared().suppressToasters(false);
            break;
        }
    }
    menuGameStart();
    NotificationHub::shared().removeObserver(this, "QLBBounceButtonClicked");
}

void Game::menuGameStart() {
    // A countdown may follow an earlier one, which left the sprites scaled and faded, so both
    // start again from tiny and opaque.
    for (const RefPtr<SpriteNode>& sprite : startSprites_) {
        sprite->setScale(kTiny);
        sprite->setOpacity(255);
    }
    SpriteNode* first = startSprites_[0].get();
    SpriteNode* second = startSprites_[1].get();
    // Times count from the start of this stage. The first picture pops up until 0.75 s, then
    // swells and fades until 1.25 s. The second starts there with the sound, is full size at 2 s
    // and swells until 2.5 s; its own fade runs from 2.25 to 2.75 s and then calls playerGo. With
    // the 0.075 s delay below, the jump-off comes about 2.825 s after menuGameStart.
    auto secondStage = [this, first, second] {
        first->runAction(Spawn::create({
            Sequence::create({scaleElastic(0.75f, 1), scaleExpIn(0.5f, 2)}),
            Sequence::create({DelayTime::create(0.75f), fadeExpIn(0.5f), FadeIn::create(0), ScaleTo::create(0, 0)}),
        }));
        second->runAction(Spawn::create({
            Sequence::create({DelayTime::create(1.25f), CallFunc::create([this] { goSound(); }), scaleElastic(0.75f, 1),
                              scaleExpIn(0.5f, 2), ScaleTo::create(0, 0)}),
            Sequence::create({DelayTime::create(2.25f), fadeExpIn(0.5f), FadeOut::create(0),
                              CallFunc::create([this] { playerGo(); })}),
        }));
    };
    runAction(Sequence::create({DelayTime::create(0.075f), CallFunc::create(secondStage)}));
}

void Game::goSound() { playBundleSound("sfx-fernly-go.aif"); }

void Game::playBundleSound(const std::string& name) {
    String* path = Content::sharedInstance()->getSpecifiledContentPath(SkuType::SoundEffects, name);
    // The resolved name serves as the test that a file exists, and for the trace. The engine is
    // handed the path as it was asked for.
    const std::string file = path ? resolveAudioFile(path->text()) : std::string();
    if (file.empty()) return;
    Trace::shared().record("sound", {{"name", name}, {"file", file}});
    QLBAudioEngine::sharedEngine()->playEffect(path->text());
}

void Game::playerGo() {
    // From here on updateGame ends the run when no player object is left, and pauseGame is allowed
    // to act.
    started_ = true;
    if (!world_->getActivePatterns().empty()) world_->getActivePatterns().front()->sendEvent("onGameStart");
    RefPtr<Dictionary> info = RefPtr<Dictionary>::adopt(new Dictionary());
    info->setString("QLBGameJumpOff", "notificationName");
    NotificationHub::shared().postNotification("QLBGameJumpOff", info.get());
    RunHooks& hooks = RunHooks::shared();
    hooks.progress("play", "", "1");
    if (hooks.countGameForRating) hooks.countGameForRating();
    Trace::shared().record("run", {{"change", std::string("jump-off")}});
}

// --- Frames -----------------------------------------------------------------------------------

void Game::tick(float dt) {
    // Hiding the pause menu is itself the signal to resume, whoever hides it. The countdown flag
    // keeps this from restarting the countdown every frame. While a save-me offer is pending
    // menuResume does nothing, so the test simply repeats until the offer is settled.
    if (paused_ && !pauseMenuVisible() && !resumeCountdown_) menuResume();
    // A frame that took 0.2 s counts as 0.05 s: after a hitch the run slows down instead of
    // jumping ahead.
    updateGame(std::min(dt, kMaxFrameTime));
}

void Game::updateGame(float dt) {
    lastFrameTime_ = dt;
    if (gameOver_) return;
    // Before the jump-off a world without a player is no defeat, hence the test of started_.
    if (started_ && world_->gameObjectsOfType("player")->empty()) {
        startGameOver();
        return;
    }
    world_->updateGameLayer(dt);
    // pauseGame detaches the world, so this test also keeps the patterns still during a pause.
    if (world_->isRunning() && world_->getParent() == this) world_->updatePatterns();
}

void Game::startGameOver() {
    if (gameOver_) return;  // the run ends exactly once
    // Set before the notification goes out, so an observer that leads back here finds the run
    // already over.
    gameOver_ = true;
    NotificationHub::shared().postNotification("GameOverMan!", this);
    RunHooks& hooks = RunHooks::shared();
    if (hooks.bankRun) hooks.bankRun();
    // The run's coins and mission progress are on disk before anything else is shown.
    SaveWriter::shared().waitUntilWritten("run-end");
    Trace::shared().record("run", {{"change", std::string("game-over")}});
    // The first choice that works wins: the award scene, then the next run with a fade, then the
    // end of the program. The hook for the next run is not called when the award scene is
    // available.
    if (auto* award = dynamic_cast<Scene*>(ObjFromName::Create("AwardSequence")); award && award->init()) {
        SceneManager::shared().replaceScene(award);
    } else if (Scene* next = hooks.nextRun ? hooks.nextRun() : nullptr) {
        SceneManager::shared().replaceScene(TransitionFade::create(kNextRunFade, next));
    } else {
        SceneManager::shared().end();  // nothing follows the run: the program ends cleanly
    }
    if (!hooks.isTutorialOver() && hooks.tutorialGameOver) hooks.tutorialGameOver();
}

// --- Pause and resume -------------------------------------------------------------------------

bool Game::pauseMenuVisible() const { return pauseNode_ && pauseNode_->isVisible(); }

void Game::pauseGame() {
    // Because the run must have started, the help screens and the start countdown cannot be
    // paused. A second pause, such as one during the resume countdown, changes nothing.
    if (paused_ || !started_ || pauseSuppressed_) return;
    if (!RunHooks::shared().isTutorialOver()) return;
    // homeResumeGame can resume in the middle of a countdown and leaves this flag set. If it
    // stayed set, tick would not react when the menu of this new pause is hidden.
    resumeCountdown_ = false;
    world_->pause();
    // Removing without cleanup keeps the world's actions and scheduled calls, so it can go on
    // where it stopped. The reference in world_ keeps it alive while it has no parent.
    world_->removeFromParentAndCleanup(false);
    if (interface_) interface_->pauseLayer();
    paused_ = true;
    // The menu must be visible by the next tick, which takes a paused run with no visible menu as
    // a wish to resume.
    if (pauseNode_) pauseNode_->setVisible(true);
    if (pauseMenu_) {
        pauseMenu_->setHomeButtonVisible(true);
        pauseMenu_->pauseAdventureInfo();
    }
    RunHooks& hooks = RunHooks::shared();
    if (hooks.saveProgress) hooks.saveProgress();
    QLBAudioEngine* audio = QLBAudioEngine::sharedEngine();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
    if (hooks.usageEvent) hooks.usageEvent(71);
}

void Game::menuResume() {
    if (!saveMePending_) pauseTimeCountdown();
}

void Game::pauseTimeCountdown() { runResumeCountdown(false); }

// The same countdown, but the save-me follows once the run is going again.
void Game::buyGemsMenuResum() { runResumeCountdown(true); }

// Three numbers, one after another; the run resumes about 4.05 s after the start.
void Game::runResumeCountdown(bool thenSaveMe) {
    resumeCountdown_ = true;
    if (pauseNode_) pauseNode_->setVisible(false);
    // Start times in seconds for each number. The second pops up from 1.25 to 2 s, swells until
    // 2.5 s and fades from 2.25 to 2.75 s. The last fade starts at 3.55 s and takes 0.5 s, which
    // gives the 4.05 s.
    const float scaleStarts[3] = {0.0f, 1.25f, 2.55f};
    const float fadeStarts[3] = {0.75f, 2.25f, 3.55f};
    for (int i = 0; i < 3; ++i) {
        SpriteNode* sprite = numberSprites_[i].get();
        // The call that resumes the run is the last action of the third sprite. Stopping the
        // actions therefore also cancels an earlier countdown, which would otherwise resume the
        // run too soon.
        sprite->stopAllActions();
        sprite->setScale(kTiny);
        sprite->setOpacity(255);
        FiniteTimeAction* done = CallFunc::create([] {});
        if (i == 2) done = CallFunc::create([this, thenSaveMe] { thenSaveMe ? goPerformSaveMe() : menuResumeDelay(); });
        sprite->runAction(Spawn::create({
            Sequence::create({DelayTime::create(scaleStarts[i]), scaleElastic(0.75f, 1), scaleExpIn(0.5f, 3)}),
            Sequence::create({DelayTime::create(fadeStarts[i]), fadeExpIn(0.5f), FadeIn::create(0), ScaleTo::create(0, 0),
                              done}),
        }));
    }
}

// The world goes back under the heads-up layer and the pause menu (their z-orders are higher).
void Game::attachWorld() {
    // The parent test lets a resume call this whether or not the world was detached; a node must
    // not be added to a second parent.
    if (!world_->getParent()) addChild(world_.get(), 0);
}

void Game::menuResumeDelay() {
    // homeResumeGame may have resumed the run while the numbers were still showing; the end of the
    // countdown then has nothing left to do.
    if (!paused_) return;
    if (pauseNode_) pauseNode_->setVisible(false);
    attachWorld();
    world_->resume();
    if (interface_) interface_->resumeLayer();
    paused_ = false;
    resumeCountdown_ = false;
    QLBAudioEngine* audio = QLBAudioEngine::sharedEngine();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}

void Game::goPerformSaveMe() {
    // Cleared here as well, because menuResumeDelay returns before clearing it when the run is no
    // longer paused. The world is back and running before the save-me is performed.
    resumeCountdown_ = false;
    menuResumeDelay();
    if (interface_) interface_->performSaveMe();
}

void Game::homeResumeGame() {
    // A pending save-me offer overrides this test and the one for the visible menu. Without an
    // offer, a heads-up layer that is not shown means the run is left as it is.
    if (!saveMePending_ && interface_ && !interface_->isLayerShown()) return;
    if (!paused_) return;
    // A pause the player can see stays: the run goes on through "play" and the countdown, not
    // the moment the window is back.
    if (!saveMePending_ && pauseMenuVisible()) return;
    if (pauseNode_) pauseNode_->setVisible(false);
    // The world comes back too, so the run does not stand still after the background.
    attachWorld();
    world_->resume();
    if (interface_) interface_->resumeLayer();
    // The run goes on at once, without numbers. A plain countdown still in progress finds this
    // flag cleared at its end and does nothing.
    paused_ = false;
    QLBAudioEngine* audio = QLBAudioEngine::sharedEngine();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}

void Game::setHomeButton(bool visible) {
    // Takes effect only while the tutorial is unfinished; afterwards the call is ignored and the
    // button stays as pauseGame set it.
    if (!RunHooks::shared().isTutorialOver() && pauseMenu_) pauseMenu_->setHomeButtonVisible(visible);
}

void Game::setPauseMenuVisible(bool visible) {
    if (!pauseMenu_) return;
    pauseMenu_->setPlayButtonVisible(visible);
    pauseMenu_->setHomeButtonVisible(visible);
}

void Game::playAfterAd(int result) {
    // Results other than 1 start nothing.
    if (result == 1 && interface_) interface_->startSaveCountdown();
}

void Game::menuRestartGame() {
    // The new run is built completely before the scene is replaced; if that fails, the present
    // scene stays.
    if (Game* next = Game::create()) SceneManager::shared().replaceScene(next);
}

void Game::menuMainMenu() {
    // Opens no menu: a paused run goes through the resume countdown, unless a save-me offer is
    // pending.
    if (paused_) menuResume();
}

void Game::menuExitStore() {
    // Visibility and scale are restored whether or not the run is paused. A paused run ends up
    // with its world detached, and a later resume attaches it again.
    world_->setVisible(true);
    world_->setScale(1);
    if (paused_) {
        attachWorld();
        world_->removeFromParentAndCleanup(false);
    }
}

}  // namespace zl
