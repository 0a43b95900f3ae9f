// MainMenuLayer: the title screen's layer: the layout "gui-mainmenu.json" with the selected
// character's picture, the logo and the buttons (play, missions, extras, achievements,
// leaderboard, free coins, share). Play and add-currency go to the owning scene; the others
// act here. It reacts to buttons only while it is on screen (it observes the click
// notification between enter and exit), so a screen pushed over the menu silences it.
#pragma once

#include <functional>
#include <string>

#include "gui/ObjFromName.h"
#include "platform/base/Array.h"
#include "platform/base/RefPtr.h"
#include "screens/MenuLayer.h"
#include "screens/ScreenLayoutDelegate.h"

namespace zl {

class Node;

/// The main menu's layer.
class MainMenuLayer : public MenuLayer, public ScreenLayoutDelegate {
public:
    ZL_REGISTRABLE_CLASS(MainMenuLayer)

    static constexpr char kLayoutFile[] = "gui-mainmenu.json";
    static constexpr char kPlayerImageItem[] = "player-image";
    static constexpr char kLogoItem[] = "zorblift2-logo";
    static constexpr char kPlayItem[] = "play";
    /// The character shown while none is selected.
    static constexpr char kDefaultCharacter[] = "com.fernwick.zorblift2.char.zadeziv";

    /// Puts the lesson spotlight on the play button while the tutorial runs: the play button,
    /// the layer as parent, and every named item of the layout (the buttons the lesson dims).
    using TeachingSpotlight = std::function<void(Node* playButton, Node* parent, Array* items)>;
    /// Installed by the lessons' module; without one no spotlight is shown.
    static void setTeachingSpotlight(TeachingSpotlight spotlight);

    static MainMenuLayer* create();
    bool init() override;
    ~MainMenuLayer() override;

    void onEnter() override;
    void onExit() override;
    /// Shows the selected character's store picture in the player image item.
    void setupCharacterImage();
    void handleButtonWithNotification(Ref* notification);

    void menuPlay() override;
    void menuAddCurrency() override;

    // Layout delegate answers beyond the usual ones.
    void QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) override;
    void QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                           const std::string& itemId) override;

    Node* getPlayerImage() const { return playerImage_.get(); }
    Node* getLogo() const { return logo_.get(); }
    Node* getPlayButton() const { return playButton_.get(); }
    Array* getItems() const { return items_.get(); }

    /// The picture of character `id` as the store shows it.
    static std::string characterPicturePath(const std::string& id);

private:
    RefPtr<Node> playerImage_;
    RefPtr<Node> logo_;
    RefPtr<Node> playButton_;
    RefPtr<Array> items_;
};

}  // namespace zl
