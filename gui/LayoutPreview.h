// LayoutPreview: a look at one layout file for whoever authors layouts.
//
//   zorblift2 --layout FILE [--window WxH] [--headless --screenshot OUT.png]
//
// shows FILE as a screen would: loaded through the layout manager at the window's size, with
// the usual delegate answers — assets from the "com.fernwick.zorblift2.gui" payload (and,
// first, from FILE's own directory when FILE is a path), the window size as import size,
// localized captions. Headless without --frames, the preview ends once the layout has loaded
// and been drawn, so that "--headless --layout F --screenshot out.png" writes that frame and
// exits. --window sets the window's size in pixels, so that the snapping rules
// can be seen at other shapes. The layout is loaded again whenever the window changes size.
#pragma once

#include <string>

#include "app/QLBScene.h"
#include "gui/QLBGUILoadLayoutDelegate.h"
#include "platform/base/RefPtr.h"

namespace zl {

struct LaunchOptions;

/// A scene showing one layout file.
class LayoutPreviewScene : public QLBScene, public QLBGUILoadLayoutDelegate {
public:
    /// Where the usual layout delegates find assets (under the resource root).
    static constexpr char kGuiPayload[] = "dlc/payloads/com.fernwick.zorblift2.gui/";

    /// A preview of `file` (a path, or a file name in the gui payload); loads when it enters.
    static LayoutPreviewScene* create(const std::string& file);
    bool initWithFile(const std::string& file);

    void onEnter() override;
    /// Loads the layout again when the window size changed; ends the program once the layout
    /// has been drawn when set to (setEndsOnceDrawn).
    void update(float dt) override;
    /// Whether the program ends after the first frame that drew the loaded layout.
    void setEndsOnceDrawn(bool ends) { endsOnceDrawn_ = ends; }

    /// The layout shown (null before entering, or when the file did not load).
    QLBGUILayout* getLayout() const { return layout_.get(); }

    // --- The usual delegate answers --------------------------------------------------------------
    void QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) override;
    Size QLBGUIProvideImportSizeForLayoutNamed(const std::string& layoutName) override;
    std::string QLBGUIProvidePathForAssetFile(const std::string& fileName) override;
    std::string QLBGUIProvideCaptionForLabelNamed(const std::string& labelName, const std::string& labelId,
                                                  const std::string& layoutName) override;

private:
    void loadLayout();

    std::string fileName_;   // the layout file's name
    std::string directory_;  // FILE's directory, ending with '/', or ""
    RefPtr<QLBGUILayout> layout_;
    Size loadedSize_;        // the window size the layout was loaded at
    bool endsOnceDrawn_ = false;
};

/// Makes the preview the first scene when `options` name a layout file, shown in a window (or
/// headless frame) of the --window size when one is given. True: nothing stops the launch.
bool applyLayoutPreviewOptions(const LaunchOptions& options);
/// Installs applyLayoutPreviewOptions as the launch-options step of the frame loop.
void installLayoutPreview();

}  // namespace zl
