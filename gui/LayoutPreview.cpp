/*
 * Shows one layout as a whole scene and loads it anew when the window size changes. A launch step
 * swaps in a factory for the first scene when the options name a layout. The scene is its own load
 * delegate: it supplies size, asset paths and captions, and takes the finished layout in a
 * callback. loadLayout tests layout_ straight after the load call, so that callback must have come
 * by then.
 */
#include "gui/LayoutPreview.h"

#include <SDL.h>  // SDL_SetWindowSize for --window

#include <filesystem>

#include "app/GameApplication.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUILayoutManager.h"
#include "gui/QLBLocalizedString.h"
#include "platform/base/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/loop/Application.h"
#include "platform/loop/LaunchOptions.h"
#include "platform/scene/SceneManager.h"

namespace zl {

namespace {

// Gives the window, or the headless frame, the size --window asked for. Runs inside the launch
// hook, before the design resolution is fitted to the window.
void applyWindowSize(const Size& pixels) {
    // A size of (0, 0) means that none was asked for, and the current one stays.
    if (pixels == Size()) return;
    Application* app = Application::getInstance();
    // A headless run may have no window; the view's frame size below is set either way.
    if (app && app->getWindow()) SDL_SetWindowSize(app->getWindow(), int(pixels.width), int(pixels.height));
    SceneManager::shared().getView().setFrameSize(pixels);
}

}  // namespace

LayoutPreviewScene* LayoutPreviewScene::create(const std::string& file) {
    return createAutoreleased<LayoutPreviewScene>([&](LayoutPreviewScene& scene) { return scene.initWithFile(file); });
}

bool LayoutPreviewScene::initWithFile(const std::string& file) {
    if (!init() || file.empty()) return false;
    // With an error code the check does not throw: a path that cannot be examined counts as no
    // file and is taken as a payload name.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(file, ignored)) {
        const std::filesystem::path path(file);
        // "ui/shop/main.json" is split into the name "main.json" and the directory "ui/shop/"; the
        // closing slash lets asset names be appended directly.
        fileName_ = path.filename().string();
        directory_ = path.has_parent_path() ? path.parent_path().string() + "/" : "";
    } else {
        fileName_ = file;  // a layout of the gui payload
    }
    return true;
}

void LayoutPreviewScene::onEnter() {
    QLBScene::onEnter();
    // Entering again keeps the layout already shown; update() notices if the size has changed
    // since.
    if (!layout_) loadLayout();
    scheduleUpdate();
}

void LayoutPreviewScene::update(float dt) {
    // Updates run before the frame draws: the frame that loaded the layout has been drawn by
    // the next update.
    if (endsOnceDrawn_ && layout_) SceneManager::shared().end();
    // Checked at each update, which is how a resized window leads to a reload.
    if (SceneManager::shared().getWinSize() != loadedSize_) loadLayout();
}

void LayoutPreviewScene::loadLayout() {
    SceneManager& scenes = SceneManager::shared();
    // Noted before the load, so a layout that fails is not tried again at every update but only
    // after the next change of size.
    loadedSize_ = scenes.getWinSize();
    setContentSize(loadedSize_);
    if (layout_) layout_->removeFromParent();
    // Cleared so that the test after the load can tell failure from success: only the finished
    // callback sets it again.
    layout_ = nullptr;
    QLBGUILayoutManager::loadLayoutWithFile(fileName_, this);
    if (!layout_) {
        log("Layout preview: %s did not load", fileName_.c_str());
        return;
    }
    log("Layout preview: %s (\"%s\"), %zu items, at %.0f x %.0f points", fileName_.c_str(),
        layout_->getLayoutName().c_str(), layout_->getItems()->count(), loadedSize_.width, loadedSize_.height);
}

void LayoutPreviewScene::QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) {
    // Called from within loadLayoutWithFile; setting layout_ is what tells loadLayout that the
    // load succeeded.
    layout_ = layout;
    addChild(layout);
}

Size LayoutPreviewScene::QLBGUIProvideImportSizeForLayoutNamed(const std::string& layoutName) {
    // The layout is sized for the window as it is now, which is why a new window size calls for a
    // new load rather than a rescale.
    return SceneManager::shared().getWinSize();
}

std::string LayoutPreviewScene::QLBGUIProvidePathForAssetFile(const std::string& fileName) {
    FileSystem& files = FileSystem::shared();
    // A file beside the previewed layout wins over one of the same name in the gui payload. When
    // neither exists the answer is an empty text.
    if (!directory_.empty() && files.isFileExist(directory_ + fileName)) return directory_ + fileName;
    const std::string inPayload = files.fullPathForFilename(kGuiPayload + fileName);
    return files.isFileExist(inPayload) ? inPayload : std::string();
}

std::string LayoutPreviewScene::QLBGUIProvideCaptionForLabelNamed(const std::string& labelName,
                                                                  const std::string& labelId,
                                                                  const std::string& layoutName) {
    return QLBLocalizedString::localizedStringForKey(labelId, labelName);
}

// --- Launching ------------------------------------------------------------------------------------

bool applyLayoutPreviewOptions(const LaunchOptions& options) {
    // Without a layout the factory is left alone, so the program starts with its usual first
    // scene.
    if (options.layout.empty()) return true;
    // Copied out of the options because the factory runs later and must not depend on them still
    // being there.
    const std::string file = options.layout;
    const Size window = options.window;
    // With a frame count of, say, 5 this is false, and the scene does not end the run itself.
    const bool endsOnceDrawn = options.headless && options.frames == 0;  // nothing else would end it
    GameApplication::setFirstSceneFactory([file, window, endsOnceDrawn]() -> Scene* {
        applyWindowSize(window);
        // The result is null for an empty name or a failed init(), hence the test before the
        // setter.
        LayoutPreviewScene* preview = LayoutPreviewScene::create(file);
        if (preview) preview->setEndsOnceDrawn(endsOnceDrawn);
        return preview;
    });
    return true;
}

// Only registers the step; nothing about the launch changes until the step runs with options that
// name a layout.
void installLayoutPreview() { addLaunchOptionsStep(&applyLayoutPreviewOptions); }

}  // namespace zl
