/*
 * Stretches two nine-slice frames over a node to show a fraction. Creation and each change of
 * size, padding or progress end in layoutFrames, which recomputes both frames from the content
 * size, padding_ and progress_. A method that writes one of those fields directly must therefore
 * run the layout afterwards, or rely on a later setContentSize.
 */
#include "gui/ProgressBar.h"

#include <algorithm>

#include "gui/NodeCopy.h"

namespace zl {

ProgressBar* ProgressBar::createWithBgSprite(NineSliceSprite* background, NineSliceSprite* bar, const Size& size,
                                             const Size& padding) {
    return createAutoreleased<ProgressBar>(
        [&](ProgressBar& p) { return p.initWithBgSprite(background, bar, size, padding); });
}

bool ProgressBar::initWithBgSprite(NineSliceSprite* background, NineSliceSprite* bar, const Size& size,
                                   const Size& padding) {
    // Only the bar frame is required; a null background simply leaves that layer out.
    if (!bar || !init()) return false;
    background_ = background;
    bar_ = bar;
    if (background_) addChild(background_.get());
    addChild(bar_.get());
    padding_ = padding;
    progress_ = 0;
    // This runs layoutFrames, so padding_ and progress_ have to hold their values by now.
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool ProgressBar::initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                            QLBGUILoadLayoutDelegate* delegate) {
    RefPtr<NineSliceSprite> bar = RefPtr<NineSliceSprite>::adopt(new NineSliceSprite());
    bar->initWithQLBGUIDescription(item, layout, delegate);
    if (!initWithBgSprite(nullptr, bar.get(), Size(), Size())) return false;
    // Written without a layout: the frames take their full width at the next setContentSize.
    progress_ = 1;
    animationTime_ = 0;
    return true;
}

void ProgressBar::setProgress(float progress) {
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    layoutFrames();
}

void ProgressBar::setPadding(const Size& padding) {
    padding_ = padding;
    layoutFrames();
}

void ProgressBar::setContentSize(const Size& size) {
    Node::setContentSize(size);
    layoutFrames();
}

void ProgressBar::layoutFrames() {
    const float W = getContentSize().width, H = getContentSize().height;
    if (background_) {
        background_->adaptiveScale9({W, H});
        background_->setPosition({W / 2, H / 2});  // lower-left corner at the bar's origin
    }
    if (bar_) {
        const float h = H - 2 * padding_.height;
        // With W = 200, H = 40 and padding 5 by 5, h is 30 and w runs from 15 at progress 0
        // through 102.5 at 0.5 to 190 at 1. The x position moves by half of w, so the left edge
        // stays at the padding.
        const float w = h / 2 + (W - 2 * padding_.width - h / 2) * progress_;
        bar_->adaptiveScale9({w, h});
        bar_->setPosition({padding_.width + w / 2, padding_.height + h / 2});
    }
}

void ProgressBar::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (background_) background_->setOpacity(opacity);
    if (bar_) bar_->setOpacity(opacity);
}

Ref* ProgressBar::copy() const {
    auto* copy = new ProgressBar();
    RefPtr<NineSliceSprite> background =
        background_ ? RefPtr<NineSliceSprite>::adopt(static_cast<NineSliceSprite*>(background_->copy())) : nullptr;
    // initWithBgSprite refuses a null bar, so a bar without one is copied with an empty sprite in
    // its place.
    RefPtr<NineSliceSprite> bar =
        bar_ ? RefPtr<NineSliceSprite>::adopt(static_cast<NineSliceSprite*>(bar_->copy()))
             : RefPtr<NineSliceSprite>::adopt(new NineSliceSprite());
    if (!bar_) bar->init();
    copy->initWithBgSprite(background.get(), bar.get(), getContentSize(), padding_);
    // initWithBgSprite reset the progress to 0 and laid the frames out for that, hence the
    // restored value and the second layout below.
    copy->progress_ = progress_;
    copyPropertiesFromNode(*copy, *this);
    copy->layoutFrames();
    return copy;
}

}  // namespace zl
