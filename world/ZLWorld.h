// ZLWorld: the game's world. It reads the world file (pattern pool, tiers, physics, spacing,
// fever themes), loads the start theme and builds the fever theme, and streams patterns: new
// ones are placed (mirrored at random) while less than a window height of content lies above
// the highest point reached, the height climbed is scored, and at most one pattern per frame
// is dropped once the highest player is 600 points above its top. Switching to or from a
// fever theme flashes the screen white and clears it.
//
// Randomness: the shared 48-bit generator, reseeded with the time when a start pattern is
// placed; the tiers' shuffled copies draw from the strong random source.
#pragma once

#include <string>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "world/Pattern.h"
#include "world/World.h"

namespace zl {

class Game;
class GameObject;
class Node;
class PatternDef;
class QLBColoredQuad;

/// The world of a run.
class ZLWorld : public World {
public:
    /// The world played when none is selected; its folder also holds every tier's patterns.
    static constexpr char kDefaultWorldId[] = "com.fernwick.zorblift2.world.prima";
    static constexpr char kDefaultFeverTheme[] = "com.fernwick.zorblift2.theme.megamode";
    /// A pattern is dropped once the highest player is this far above its top (points).
    static constexpr float kRemovalDistance = 600;

    /// A new autoreleased world read from "dlc/payloads/<id>/world.plist", or null.
    static ZLWorld* worldWithId(const std::string& id);
    bool initWithId(const std::string& id);
    ~ZLWorld() override;

    /// Reads the world file, its pool, physics and themes.
    virtual void loadWorld();
    void initPhysics();
    void setupTieredPatternDefs();
    /// Window width / "pattern-width" (320 when absent).
    float getWorldScale() const;
    void buildFeverTheme();
    /// Loads the start theme the random-theme service chose.
    void loadRandomTheme();

    /// Places, scores and drops patterns (once a frame while the world runs).
    void updatePatterns();
    /// The next definition: the current tier's list in order, else one of the pool at random.
    PatternDef* getNextPatternDef();
    PatternDef* getRandomPatternDef();
    /// Removes every non-start pattern and the platforms, tokens and coins of the start one.
    void removeActivePatternGameObjects();

    /// The per-frame work the game asks for: the background scroll.
    void updateGameLayer(float dt) { updateThemePosition(); }
    void updateThemePosition();
    /// A new run: no players, the stream not started, no height reached.
    void resetLayer();
    /// Adds a player (the player calls this when it enters) and raises it to z-order 1.
    void addPlayer(GameObject* player);
    /// The player with the greatest y still in the world, or null.
    GameObject* getHighestPlayer() const;
    Array* getPlayers() const { return players_.get(); }
    void pause();
    void resume();
    void setGame(Game* game) { game_ = game; }
    Game* getGame() const { return game_; }
    /// The first child of the running scene that is a ZLWorld, or null.
    static ZLWorld* currentWorld();

    void themeWillChange(Ref* object);
    void themeChanged(Ref* object);
    void onEnter() override;
    void onExit() override;

    float getNextPatternHeight() const { return nextPatternHeight_; }
    void setNextPatternHeight(float y) { nextPatternHeight_ = y; }
    float getHighestHeight() const { return highestHeight_; }
    float getSpacing() const { return spacing_; }
    QLBColoredQuad* getFlash() const { return flash_.get(); }
    Dictionary* getTiers() const { return tiers_.get(); }
    int getNextIndex() const { return nextIndex_; }
    void setNextIndex(int index) { nextIndex_ = index; }
    Array* getFeverThemes() const { return feverThemes_.get(); }

private:
    PatternDef* definitionForName(const std::string& worldId, const std::string& name) const;
    void placePattern(PatternDef* def, bool mirror);
    void removeOnePatternBelow();
    void tracePattern(const char* change, const Pattern& pattern, float height, bool mirrored = false) const;

    Game* game_ = nullptr;  // the scene owns the world
    float nextPatternHeight_ = 0;
    float highestHeight_ = 0;
    float spacing_ = 0;
    RefPtr<Array> players_;
    RefPtr<QLBColoredQuad> flash_;
    RefPtr<Array> feverThemes_;
    RefPtr<Dictionary> tiers_;
    int nextIndex_ = 0;
    WeakRef<Pattern> startPattern_;
    bool startLoaded_ = false;
};

}  // namespace zl
