/*
 * Shows a tip and an animated label while a loader works, then swaps itself for its target scene.
 * init() loads the layout, whose callbacks fill in the labels and start the label's timer. The
 * loader starts once the enter transition is over, and from then on update() polls for the end of
 * loading every frame. To choose the target, buildLoader() has to be called before that transition
 * ends; a scene without a loader by then goes to a run.
 */
#include "screens/QLBLoadingScene.h"

#include "gui/QLBGUILayout.h"
#include "gui/QLBGUILayoutManager.h"
#include "gui/SceneFlow.h"
#include "platform/base/Random48.h"
#include "platform/base/Trace.h"
#include "platform/render/TextLabel.h"

namespace zl {

namespace {
constexpr char kLoading[] = "Loading";
}  // namespace

const std::vector<std::string>& QLBLoadingScene::tips() {
    static const std::vector<std::string> all = {
        "Use boosts to break your high score!",
        "Use coins to upgrade abilities - and jump higher",
        "Be careful of platforms - not all are solid!",
        "Collect token to charge your Mega Mode!",
        "Complete 3 adventures to increase your score multiplier",
        "You can skip adventures in the store.",
    };
    return all;
}

// The label's own text is the state, so no counter is kept: "Loading.." leaves "..", which gives
// "Loading...".
std::string QLBLoadingScene::nextLoadingText(const std::string& text) {
    const std::string base = kLoading;
    if (text.size() < base.size() || text.compare(0, base.size(), base) != 0) return text;
    const std::string dots = text.substr(base.size());
    if (dots == "") return base + ".";
    if (dots == ".") return base + "..";
    if (dots == "..") return base + "...";
    if (dots == "...") return base;
    return text;
}

QLBLoadingScene* QLBLoadingScene::create() {
    return createAutoreleased<QLBLoadingScene>([](QLBLoadingScene& scene) { return scene.init(); });
}

bool QLBLoadingScene::init() {
    if (!QLBScene::init()) return false;
    QLBGUILayoutManager::loadLayoutWithFile(kLayoutFile, this);
    return true;
}

// Sets target and loader together, replacing earlier ones. Loading does not begin here but in
// onEnterTransitionDidFinish().
void QLBLoadingScene::buildLoader(const std::string& target, const std::string& list) {
    target_ = target;
    loader_ = QLBLoader::create(list);
    Trace::shared().record("loading", {{"target", target}, {"list", list}});
}

void QLBLoadingScene::QLBGUIFinishedLoadingLayoutNamed(const std::string&, QLBGUILayout* layout) { addChild(layout); }

void QLBLoadingScene::QLBGUILayoutNamed(const std::string&, Node* node, const std::string& itemName, const std::string&) {
    auto* label = dynamic_cast<TextLabel*>(node);
    if (!label) return;
    if (itemName == "titile_tips") {
        label->setString("Tips:");
    } else if (itemName == "content_tips") {
        tipsLabel_ = label;
        label->setString(createTips());
    } else if (itemName == "loading") {
        loadingLabel_ = label;
        label->setString("Loading...");
        // The steps go on from the text set above, so the first one, half a second later, shows
        // plain "Loading".
        schedule(&QLBLoadingScene::updateAnimation, kLabelStep);
    }
}

std::string QLBLoadingScene::createTips() {
    const std::vector<std::string>& all = tips();
    // The bound is taken from the list, so a tip can be added without a change here.
    return all[static_cast<size_t>(Random48::shared().uniformIndex(static_cast<int>(all.size())))];
}

void QLBLoadingScene::updateAnimation(float) {
    if (loadingLabel_) loadingLabel_->setString(nextLoadingText(loadingLabel_->getString()));
}

void QLBLoadingScene::onEnterTransitionDidFinish() {
    QLBScene::onEnterTransitionDidFinish();
    scheduleUpdate();
    if (!loader_) buildLoader(SceneFlow::kGame, SceneFlow::kToGameList);  // made without a target: a run
    loader_->start();
}

void QLBLoadingScene::update(float) {
    // Once entered_ is set, a later call cannot change scenes a second time. The finish is asked
    // of the class, not of loader_.
    if (entered_ || !QLBLoader::IsLoadFinish()) return;
    unscheduleUpdate();
    EnterSceneAfterLoadFinish();
}

// Needs a loader, since it reads the counts from loader_ without a check; update() gets here only
// after onEnterTransitionDidFinish() has made sure of one.
void QLBLoadingScene::EnterSceneAfterLoadFinish() {
    entered_ = true;
    Trace::shared().record("loading", {{"target", target_}, {"loaded", static_cast<long long>(loader_->getLoaded())},
                                       {"total", static_cast<long long>(loader_->getTotal())}});
    // Both targets fall back to the main menu when replaceScreen() returns false; polling has
    // stopped by now, so nothing would try again.
    if (target_ == SceneFlow::kStore) {
        if (!SceneFlow::replaceScreen(SceneFlow::kStore)) SceneFlow::goToMainMenu();
    } else if (target_ == SceneFlow::kGame) {
        if (!SceneFlow::replaceScreen(SceneFlow::kGame, kGameFade)) SceneFlow::goToMainMenu();
    }
}

}  // namespace zl
