// LoadingScreen: what the scene flow needs of the loading scene, which sits between the menus
// and the store or a run while a list of pictures loads. The loading scene lives in a module
// above this one and is made by class name ("QLBLoadingScene"), so the flow reaches it through
// this interface.
#pragma once

#include <string>

namespace zl {

/// A scene that loads the pictures of a loading list, then replaces itself with its target.
class LoadingScreen {
public:
    virtual ~LoadingScreen() = default;
    /// Keeps `target` (the class name of the scene to enter once loaded: "StoreScene" or "Game")
    /// and makes the loader for the loading list `list` ("to-store.plist", "to-game.plist").
    virtual void buildLoader(const std::string& target, const std::string& list) = 0;
};

}  // namespace zl
