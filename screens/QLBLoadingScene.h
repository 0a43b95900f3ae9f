// QLBLoadingScene: the screen between the menus and the store or a run while the pictures of
// a loading list load: the layout "gui-loading.json" with a tip and a "Loading" label whose
// dots count up every half second. When its loader has finished it replaces itself with its
// target: the store at once, a new run through a 1.0 s fade.
#pragma once

#include <string>
#include <vector>

#include "app/QLBScene.h"
#include "gui/LoadingScreen.h"
#include "gui/ObjFromName.h"
#include "platform/base/RefPtr.h"
#include "screens/QLBLoader.h"
#include "screens/ScreenLayoutDelegate.h"

namespace zl {

class TextLabel;

/// The loading scene.
class QLBLoadingScene : public QLBScene, public LoadingScreen, public ScreenLayoutDelegate {
public:
    ZL_REGISTRABLE_CLASS(QLBLoadingScene)

    static constexpr char kLayoutFile[] = "gui-loading.json";
    /// Seconds between two steps of the "Loading" label.
    static constexpr float kLabelStep = 0.5f;
    /// The fade (seconds) into a run.
    static constexpr float kGameFade = 1.0f;

    /// The tips, one of which is shown.
    static const std::vector<std::string>& tips();
    /// The text that follows `text` in the label's cycle ("Loading" → "Loading." → … →
    /// "Loading..." → "Loading"); any other text stays as it is.
    static std::string nextLoadingText(const std::string& text);

    static QLBLoadingScene* create();
    bool init() override;
    void buildLoader(const std::string& target, const std::string& list) override;

    void onEnterTransitionDidFinish() override;
    /// Every frame: once the loader has finished, enters the target.
    void update(float dt) override;
    void EnterSceneAfterLoadFinish();
    /// Picks the tip shown.
    std::string createTips();
    /// One step of the "Loading" label.
    void updateAnimation(float dt);

    void QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) override;
    void QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                           const std::string& itemId) override;

    const std::string& getTarget() const { return target_; }
    QLBLoader* getLoader() const { return loader_.get(); }
    TextLabel* getTipsLabel() const { return tipsLabel_; }
    TextLabel* getLoadingLabel() const { return loadingLabel_; }

private:
    std::string target_;
    RefPtr<QLBLoader> loader_;
    TextLabel* tipsLabel_ = nullptr;     // in the layout, which the scene holds
    TextLabel* loadingLabel_ = nullptr;
    bool entered_ = false;
};

}  // namespace zl
