// QLB2d: the framework singleton. On first use it installs the content search directories;
// at launch (initQLB2d) it fits the 320 x 480 design to the window, listens for button clicks
// to play their sound, and gives the sound switches their defaults.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace zl {

/// Design resolution, content search directories and the button click sound (singleton).
class QLB2d : public Ref {
public:
    /// The click sound of a button that names none.
    static constexpr char kDefaultButtonSound[] = "ui-button-tap.aac";

    /// The singleton; the first call constructs it and installs the search directories.
    static QLB2d* sharedInstance();

    /// Called once at launch: observes button clicks, fits the design resolution to the
    /// window, and stores "true" for "music" and "sounds" when they are empty.
    void initQLB2d();
    /// Chooses the policy for the window's size in pixels and applies the 320 x 480 design at
    /// content scale 2 (run again when the window changes size).
    void initDesignResolution();
    /// Puts the game's search directories and sub-directories before the ones installed now,
    /// remembering those (run once, by sharedInstance).
    void initQLBFileDir();
    /// Plays the click sound of the button in a "QLBBounceButtonClicked" notification: its
    /// own sound or the default tap, only when the sound file exists.
    void handleButtonWithNotification(Ref* object);

    /// 1 until the design resolution is set, then 2.
    virtual float getSceneScale() const { return sceneScale_; }
    /// Zero until the design resolution is set, then 320 x 480.
    virtual Size getDesignResolutionSize() const { return designResolutionSize_; }

    /// The search directories and sub-directory order that stood before the game's.
    const std::vector<std::string>& getPreviousSearchPaths() const { return previousSearchPaths_; }
    const std::vector<std::string>& getPreviousSearchResolutionsOrder() const { return previousResolutionsOrder_; }

private:
    QLB2d() = default;

    std::vector<std::string> previousSearchPaths_;
    std::vector<std::string> previousResolutionsOrder_;
    float sceneScale_ = 1.0f;
    Size designResolutionSize_;

public:
    /// 4 (fixed width) or 3 (fixed height); the store and bank screens pick "-pad" layouts
    /// and shift columns under fixed height.
    int resolutionPolicy = 4;
    /// Under fixed height, how much wider the window is than the 2:3 design; else 1.
    float widthRatio = 1.0f;
};

}  // namespace zl
