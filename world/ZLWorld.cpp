/*
 * Turns a world definition into an endless column of patterns. Initialisation reads the definition
 * first, because the physics, theme, spacing and tier steps all take their values from it. After
 * that updatePatterns drives the run: it loads the start pattern, scores the climb, asks for
 * definitions until the column reaches far enough, then drops a passed pattern. Two heights tie
 * these steps together: nextPatternHeight_, the base of the next pattern, and highestHeight_, the
 * best height reached. The theme-change handlers clear the column and move nextPatternHeight_, so
 * the next update carries on from there.
 */
#include "world/ZLWorld.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "app/Globals.h"
#include "gui/QLBColoredQuad.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/Random48.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/events/NotificationHub.h"
#include "platform/io/FileSystem.h"
#include "platform/scene/CompositeActions.h"
#include "platform/scene/IntervalActions.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Scene.h"
#include "world/GameCamera.h"
#include "world/GameObject.h"
#include "world/Pattern.h"
#include "world/PatternDef.h"
#include "world/PatternDefCache.h"
#include "world/PatternLayer.h"
#include "world/RandomTheme.h"
#include "world/RunHooks.h"
#include "world/ThemeManager.h"
#include "world/ZLTheme.h"

namespace zl {

namespace {

constexpr char kObjectsGroup[] = "objects";
// The background wraps around at this camera height (points), keeping its floats precise.
constexpr double kBackgroundWrap = 180000;
// 2^-31: turns a 31-bit draw into [0, 1).
const double kDrawScale = std::ldexp(1.0, -31);

// A null dictionary and a missing key both give an empty string, so callers need no null checks.
std::string textOf(const Dictionary* d, std::string_view key) {
    const String* v = d ? d->valueForKey(key) : nullptr;
    return v ? v->text() : std::string();
}

// The test is on the file name, not on startPattern_: any pattern whose file contains "start" is
// spared by both removal methods.
bool isStartPattern(const Pattern& pattern) {
    const PatternDef* def = pattern.getDefinition();
    return def && def->getFile().find("start") != std::string::npos;
}

float windowHeight() { return SceneManager::shared().getWinSize().height; }

// The greatest y among the objects of the pattern's "objects" group, from 0.
float topOfObjects(const Pattern& pattern) {
    // Starting from 0 means a pattern without the group, or with no objects left in it, reports 0.
    // The live positions are read, so the result follows objects that have moved or gone.
    float top = 0;
    if (const PatternLayer* layer = pattern.groupNamed(kObjectsGroup)) {
        for (const RefPtr<Node>& child : layer->getChildren())
            if (const auto* object = dynamic_cast<const GameObject*>(child.get())) top = std::max(top, object->getPosition().y);
    }
    return top;
}

}  // namespace

ZLWorld* ZLWorld::worldWithId(const std::string& id) {
    return createAutoreleased<ZLWorld>([&](ZLWorld& w) { return w.initWithId(id); });
}

// The observers capture this, so none may stay registered once the world is destroyed.
ZLWorld::~ZLWorld() { NotificationHub::shared().removeAllObservers(this); }

// Fails when the definition cannot be read. tiers_ must exist before setupTieredPatternDefs fills
// it. The start pattern is only registered here; its objects are loaded by the first
// updatePatterns.
bool ZLWorld::initWithId(const std::string& id) {
    if (!Node::init()) return false;
    worldId_ = id;
    players_ = Array::create();
    tiers_ = Dictionary::create();
    loadWorld();
    if (!worldDefinition_) return false;
    const std::string start = textOf(worldDefinition_.get(), "start-pattern");
    if (worldDefinition_->containsKey("start-pattern")) {
        Pattern* pattern = Pattern::patternWithDef(definitionForName(id, start), this);
        addPattern(pattern);
        // A weak reference: it does not keep the pattern alive, so updatePatterns tests it for
        // null before use.
        startPattern_ = pattern;
        GameCamera::sharedInstance()->setupWithWorld(this);
        Random48::shared().srand48(Clock::shared().timeSeed());
        // The result is dropped. The call moves the shared sequence on by one, so removing it
        // would shift the draws that follow for a given seed.
        Random48::shared().lrand48();
    }
    spacing_ = worldDefinition_->floatForKey("distance-between-patterns");
    setupTieredPatternDefs();
    setScale(getWorldScale());
    feverThemes_ = worldDefinition_->arrayForKey("fever-themes");
    nextIndex_ = 0;
    return true;
}

// World "w" and name "a" give "w/patterns/a". The definition comes from the shared cache.
PatternDef* ZLWorld::definitionForName(const std::string& worldId, const std::string& name) const {
    return PatternDefCache::sharedInstance()->patternDefWithFile(formatString("%s/patterns/%s", worldId.c_str(), name.c_str()));
}

// On failure worldDefinition_ stays null and the other steps are skipped, since they use it
// without a check; initWithId then returns false.
void ZLWorld::loadWorld() {
    const std::string path = formatString("dlc/payloads/%s/%s", worldId_.c_str(), "world.plist");
    worldDefinition_ = Dictionary::createWithContentsOfFile(path);
    if (!worldDefinition_) {
        // Looked up just for the log, to tell a missing file from one that exists but cannot be
        // parsed.
        const bool present = FileSystem::shared().isFileExist(path);
        log("World %s could not be read: %s %s; no run can start", worldId_.c_str(),
            present ? "its world file does not read:" : "no world file at", path.c_str());
        return;
    }
    // These definitions go into the random pool alone, not into a tier. Entries that are not
    // strings are skipped.
    if (const Array* names = worldDefinition_->arrayForKey("patterns")) {
        for (const RefPtr<Ref>& item : *names)
            if (const auto* name = dynamic_cast<const String*>(item.get())) pool_.emplace_back(definitionForName(worldId_, name->text()));
    }
    initPhysics();
    loadRandomTheme();
    buildFeverTheme();
}

// Missing entries count as 0, so a world without a "physics" section has no gravity.
void ZLWorld::initPhysics() {
    const Dictionary* physics = worldDefinition_->dictionaryForKey("physics");
    const Dictionary* gravity = physics ? physics->dictionaryForKey("gravity") : nullptr;
    const Vec2 g(gravity ? gravity->floatForKey("x") : 0, gravity ? gravity->floatForKey("y") : 0);
    initPhysicsWithGravity(g, physics ? physics->floatForKey("ptm-ratio") : 0);
    installContactHandlers();
}

void ZLWorld::loadRandomTheme() {
    RandomTheme* chooser = RandomTheme::sharedInstance();
    // The chooser is shared, so a theme it already holds is kept and no new one is drawn. If it
    // still has none afterwards, the current theme is left as it is.
    if (chooser->getRandomThemeSku().empty()) chooser->randomTheme();
    const std::string sku = chooser->getRandomThemeSku();
    if (sku.empty()) return;
    ThemeManager* themes = ThemeManager::sharedInstance();
    if (Theme* built = themes->themeForSku(sku)) {
        themes->switchCurrentTheme(built);
    } else {
        themes->loadTheme(sku, new ZLTheme());
    }
}

// A tier's key is its position in "pattern-difficulties", as text. With the order patterns, easy,
// hard, the easy list is stored under "1" and hard under "2", while "0" gets no list. Reordering
// the file therefore changes which tier a number selects.
void ZLWorld::setupTieredPatternDefs() {
    const Array* order = worldDefinition_->arrayForKey("pattern-difficulties");
    if (!order) return;
    const bool shuffle = RunHooks::shared().isTutorialOver();
    for (size_t i = 0; i < order->count(); ++i) {
        const String* name = order->stringAtIndex(i);
        if (!name || name->text() == "patterns") continue;  // the position still counts
        const Array* list = worldDefinition_->arrayForKey(name->text());
        if (!list) continue;
        // Shuffling a copy leaves the order in the world definition untouched.
        if (shuffle) list = list->shuffledCopy();
        const std::string tier = std::to_string(i);
        Array* defs = tiers_->arrayForKey(tier);
        if (!defs) {
            defs = Array::create();
            tiers_->setObject(defs, tier);
        }
        for (const RefPtr<Ref>& item : *list) {
            const auto* file = dynamic_cast<const String*>(item.get());
            if (!file) continue;
            PatternDef* def = definitionForName(kDefaultWorldId, file->text());
            defs->addObject(def);
            // Tier patterns join the pool as well, so the random fallback can pick them. A file
            // listed twice is held twice and is twice as likely to be drawn.
            pool_.emplace_back(def);
        }
    }
}

float ZLWorld::getWorldScale() const {
    const float width = worldDefinition_ ? worldDefinition_->floatForKey("pattern-width") : 0;
    // A missing, zero or negative width falls back to 320, which also avoids dividing by zero. A
    // window 640 wide then gives a scale of 2.
    const float patternWidth = width > 0 ? width : 320.0f;
    return SceneManager::shared().getWinSize().width / patternWidth;
}

void ZLWorld::buildFeverTheme() {
    std::string sku = kDefaultFeverTheme;
    if (const Array* list = worldDefinition_->arrayForKey("fever-themes"); list && !list->empty()) {
        const double r = static_cast<double>(Random48::shared().lrand48()) * kDrawScale;
        // With 3 themes and a draw of 2^30, r is 0.5 and the index is 1. An entry that is not a
        // string leaves the default theme in place.
        const size_t index = std::min(list->count() - 1, static_cast<size_t>(std::floor(static_cast<double>(list->count()) * r)));
        if (const String* s = list->stringAtIndex(index)) sku = s->text();
    }
    ThemeManager* themes = ThemeManager::sharedInstance();
    Theme* fever = themes->themeForSku(sku);
    if (!fever) fever = themes->buildTheme(sku, new ZLTheme());
    themes->setFeverTheme(fever);
    // Needs the parent, which a world still being initialised lacks. In that case themeChanged
    // passes the parent on once the theme becomes current.
    if (auto* theme = dynamic_cast<ZLTheme*>(fever); theme && getParent()) {
        theme->childNodes(getParent());
        theme->hide();
    }
    const Size window = SceneManager::shared().getWinSize();
    // Created hidden and not added to any node here; getFlash hands it out. themeWillChange makes
    // it visible.
    flash_ = QLBColoredQuad::create(Color4B{255, 255, 255, 255}, Color4B{255, 255, 255, 255});
    if (flash_) {
        flash_->setContentSize(window);
        flash_->setAnchorPoint(Vec2(0, 0));
        flash_->setVisible(false);
    }
}

// --- The pattern stream ------------------------------------------------------------------------

PatternDef* ZLWorld::getNextPatternDef() {
    const String* value = Globals::sharedInstance()->getValueOfVariable("pattern-difficulty-tier");
    const std::string& tier = value ? value->text() : String::empty()->text();
    // After the tutorial the second tier is skipped.
    const bool skipSecond = tier == "1" && RunHooks::shared().isTutorialOver();
    const Array* list = tiers_->arrayForKey(skipSecond ? std::string_view("2") : std::string_view(tier));
    // The index is checked here because it may come from another tier's list or have run past the
    // end. An index of 7 carries on at the eighth entry of a list of 10, but restarts at 0 in a
    // list of 5.
    if (list && !list->empty()) {
        // One index for every tier: after a change of tier the walk goes on where it was.
        if (nextIndex_ < 0 || static_cast<size_t>(nextIndex_) >= list->count()) nextIndex_ = 0;
        return list->objectAtIndexAs<PatternDef>(static_cast<size_t>(nextIndex_++));
    }
    // Reached when the tier has no list or an empty one.
    return getRandomPatternDef();
}

// Returns null for an empty pool, which ends the placing loop in updatePatterns.
PatternDef* ZLWorld::getRandomPatternDef() {
    if (pool_.empty()) return nullptr;
    const float r = static_cast<float>(Random48::shared().lrand48()) * static_cast<float>(kDrawScale);
    // The clamp is needed: as a float the largest draw, 2^31 - 1, rounds to 2^31, so r becomes
    // exactly 1 and the index would be one past the end.
    const size_t index = std::min(pool_.size() - 1, static_cast<size_t>(r * static_cast<float>(pool_.size())));
    return pool_[index].get();
}

void ZLWorld::updatePatterns() {
    // The start pattern is loaded once; a world without one streams from height 0.
    Pattern* start = startPattern_.get();
    // A height of 0 means the stream has not started. startLoaded_ guards against a second load
    // when the height returns to 0, as resetLayer makes it do.
    if (nextPatternHeight_ == 0 && start && !startLoaded_) {
        startLoaded_ = true;
        start->load();
        reorderChild(start, 1);
        nextPatternHeight_ = start->getDefinition() ? start->getDefinition()->getTop().y + spacing_ : spacing_;
        tracePattern("added", *start, 0);
    }
    GameObject* highest = getHighestPlayer();
    if (highest && highest->getPosition().y > highestHeight_) {
        // Just the gain over the previous best is scored, so falling and climbing again earns
        // nothing twice. Heights of 300, 250 and 320 score 300, nothing, then 20.
        RunHooks::shared().points(highest->getPosition().y - highestHeight_);
        highestHeight_ = highest->getPosition().y;
    }
    // Ends because placePattern raises nextPatternHeight_, so a definition's top plus the spacing
    // must be above 0. With a window of 480, a best height of 0 and steps of 320, patterns go in
    // at 0 and 320, and the loop stops at 640.
    while (nextPatternHeight_ - highestHeight_ < windowHeight()) {
        PatternDef* def = getNextPatternDef();
        if (!def) break;
        // Drawn after the definition, which may itself use a draw; swapping the two would change
        // the layout a seed produces.
        const bool mirror = (Random48::shared().lrand48() & 1) == 0;
        placePattern(def, mirror);
    }
    removeOnePatternBelow();
}

// Loading must come before the shift, because the objects start at positions local to the pattern
// and are moved once to their height in the world. The highest player gets its event before that
// shift.
void ZLWorld::placePattern(PatternDef* def, bool mirror) {
    Pattern* pattern = Pattern::patternWithDef(def, this);
    RefPtr<Pattern> keep(pattern);
    addPattern(pattern);
    pattern->load();
    if (GameObject* highest = getHighestPlayer()) highest->sendEvent("onPatternCreated");
    const float width = pattern->getContentSize().width;
    if (PatternLayer* layer = pattern->groupNamed(kObjectsGroup)) {
        // A copy, so the loop does not depend on the layer's own list staying unchanged.
        const std::vector<RefPtr<Node>> objects = layer->getChildren();
        for (const RefPtr<Node>& child : objects) {
            auto* object = dynamic_cast<GameObject*>(child.get());
            if (!object) continue;
            const Vec2 p = object->getPosition();
            // Mirroring reflects x within the pattern's width: in a width of 320, x = 100 becomes
            // 220. The height is the same either way.
            object->setPosition(Vec2(mirror ? width - p.x : p.x, p.y + nextPatternHeight_));
        }
    }
    tracePattern("added", *pattern, nextPatternHeight_, mirror);
    // The definition's top is local to the pattern, so it is added to the base: 1000 with a top of
    // 600 and a spacing of 40 gives 1640.
    nextPatternHeight_ += def->getTop().y + spacing_;
}

void ZLWorld::removeOnePatternBelow() {
    const GameObject* highest = getHighestPlayer();
    if (!highest) return;
    for (const RefPtr<Pattern>& pattern : getActivePatterns()) {
        if (isStartPattern(*pattern)) continue;
        const float top = topOfObjects(*pattern);
        if (highest->getPosition().y > top + kRemovalDistance) {
            // Holds the pattern through its removal, since the loop variable refers to an entry of
            // the list being changed. For the same reason the method returns at once instead of
            // continuing the loop.
            RefPtr<Pattern> keep = pattern;
            tracePattern("removed", *keep, top);
            removePattern(keep.get());
            return;
        }
    }
}

void ZLWorld::removeActivePatternGameObjects() {
    // Copied because removePattern changes the active list during the loop.
    const std::vector<RefPtr<Pattern>> patterns = getActivePatterns();
    for (const RefPtr<Pattern>& pattern : patterns) {
        if (!isStartPattern(*pattern)) {
            tracePattern("removed", *pattern, topOfObjects(*pattern));
            removePattern(pattern.get());
            continue;
        }
        // The start pattern stays; its pick-ups and platforms go.
        if (pattern->getChildrenCount() == 0) continue;
        // The group is taken by position, not by name, so the objects to clear must be in the
        // start pattern's first child.
        Node* firstGroup = pattern->getChildren()[0].get();
        const std::vector<RefPtr<Node>> objects = firstGroup->getChildren();
        for (const RefPtr<Node>& child : objects) {
            auto* object = dynamic_cast<GameObject*>(child.get());
            if (!object) continue;
            const std::string& type = object->getType();
            // Matches part of the type, so any type containing one of these words is removed;
            // other objects stay.
            if (type.find("platform") == std::string::npos && type.find("token") == std::string::npos &&
                type.find("coin") == std::string::npos)
                continue;
            pattern->removeGameObject(object);
            // The object may still have a parent after removeGameObject, so it is detached here if
            // needed. The copied list keeps it alive until then.
            if (object->getParent()) object->removeFromParent();
        }
    }
}

// The height means different things: for "added" it is the pattern's base, for "removed" the top
// of its objects.
void ZLWorld::tracePattern(const char* change, const Pattern& pattern, float height, bool mirrored) const {
    Trace& trace = Trace::shared();
    if (!trace.isOpen()) return;
    std::vector<TraceField> fields{{"change", std::string(change)}, {"file", pattern.detailText()},
                                   {"height", static_cast<double>(height)}};
    if (std::string_view(change) == "added") fields.emplace_back("mirrored", mirrored);  // placed left for right
    trace.record("pattern", fields);
}

// --- Players, pausing ----------------------------------------------------------------------------

void ZLWorld::resetLayer() {
    players_ = Array::create();
    nextPatternHeight_ = 0;
    highestHeight_ = 0;
}

// Null and players already listed are ignored, so repeated calls are harmless.
void ZLWorld::addPlayer(GameObject* player) {
    if (!player || players_->containsObject(player)) return;
    players_->addObject(player);
    if (Node* parent = player->getParent()) parent->reorderChild(player, 1);
}

GameObject* ZLWorld::getHighestPlayer() const {
    GameObject* best = nullptr;
    for (const RefPtr<Ref>& item : *players_) {
        // The unchecked cast relies on players_ holding nothing but GameObjects, which also binds
        // code that adds through getPlayers.
        auto* player = static_cast<GameObject*>(item.get());
        if (!player->getParent()) continue;  // removed from the world: it no longer climbs
        // The strict comparison lets the player added first win a tie.
        if (!best || player->getPosition().y > best->getPosition().y) best = player;
    }
    return best;
}

void ZLWorld::pause() { pauseSchedulerAndActions(); }
void ZLWorld::resume() { resumeSchedulerAndActions(); }

ZLWorld* ZLWorld::currentWorld() {
    Scene* scene = SceneManager::shared().getRunningScene();
    if (!scene) return nullptr;
    // Looks at direct children alone; a world nested deeper is not found.
    for (const RefPtr<Node>& child : scene->getChildren())
        if (auto* world = dynamic_cast<ZLWorld*>(child.get())) return world;
    return nullptr;
}

// --- Themes ----------------------------------------------------------------------------------------

void ZLWorld::onEnter() {
    // Registration is paired with onExit, so theme changes are handled while the world is in a
    // running scene.
    World::onEnter();
    NotificationHub& hub = NotificationHub::shared();
    hub.addObserver(this, "QLB_CURRENT_THEME_WILL_CHANGE", [this](Ref* o) { themeWillChange(o); });
    hub.addObserver(this, "QLB_CURRENT_THEME_CHANGED", [this](Ref* o) { themeChanged(o); });
}

void ZLWorld::onExit() {
    NotificationHub& hub = NotificationHub::shared();
    hub.removeObserver(this, "QLB_CURRENT_THEME_WILL_CHANGE");
    hub.removeObserver(this, "QLB_CURRENT_THEME_CHANGED");
    World::onExit();
}

// Runs before the switch: the manager still returns the old theme, and the new one comes in the
// notification's dictionary.
void ZLWorld::themeWillChange(Ref* object) {
    const auto* info = dynamic_cast<const Dictionary*>(object);
    const Theme* next = info ? info->objectForKeyAs<Theme>("theme") : nullptr;
    if (!next || !feverThemes_) return;
    const Theme* current = ThemeManager::sharedInstance()->getCurTheme();
    String nextSku(next->getSku());
    String currentSku(current ? current->getSku() : std::string());
    const bool entering = feverThemes_->containsEqualObject(&nextSku);
    const bool leaving = current && feverThemes_->containsEqualObject(&currentSku);
    // A change between two ordinary themes leaves the patterns alone.
    if (!entering && !leaving) return;
    if (flash_) {
        // A fade still running from an earlier change would keep lowering the opacity, so it is
        // stopped before the flash restarts at full white.
        flash_->stopAllActions();
        flash_->setVisible(true);
        flash_->setOpacity(255);
        flash_->runAction(FadeOut::create(0.5f));
    }
    removeActivePatternGameObjects();
    // The gap now equals the window height, which the strict test in updatePatterns does not count
    // as short. With a best height of 2000 and a window of 480 the next base is 2480, and nothing
    // is placed until the player passes 2000.
    nextPatternHeight_ = highestHeight_ + windowHeight();
}

// Asks the manager for the theme, which has switched by now, and does not read the notification's
// object.
void ZLWorld::themeChanged(Ref* object) {
    if (!getParent()) return;
    if (auto* theme = dynamic_cast<ZLTheme*>(ThemeManager::sharedInstance()->getCurTheme())) theme->childNodes(getParent());
}

void ZLWorld::updateThemePosition() {
    double y = getCameraCenter().y;
    // The whole part is wrapped and the fraction added back, so scrolling stays smooth: 180010.25
    // becomes 10.25. Exactly 180000 is left as it is.
    if (y > kBackgroundWrap) {
        const double whole = std::floor(y);
        y = std::fmod(whole, kBackgroundWrap) + (y - whole);
    }
    auto* theme = dynamic_cast<ZLTheme*>(ThemeManager::sharedInstance()->getCurTheme());
    if (!theme) return;
    // Negated, so the background moves down as the camera climbs.
    const Vec2 at(0, static_cast<float>(-y));
    if (Node* background = theme->getBackgroundNode()) background->setPosition(at);
    if (Node* foreground = theme->getForegroundNode()) {
        foreground->setPosition(at);
        foreground->setVisible(false);
    }
}

}  // namespace zl
