// ProgressBar: a bar made of two nine-slice frames — an optional background fitted to the whole
// bar, and the bar frame, whose width grows with the progress from a cap half as wide as it is
// high (an empty bar still shows its rounded end) to the full width inside the padding.
#pragma once

#include "gui/LayoutItemNode.h"
#include "gui/NineSliceSprite.h"
#include "gui/ObjFromName.h"
#include "platform/scene/Node.h"

namespace zl {

/// A progress bar of nine-slice frames.
class ProgressBar : public Node, public LayoutItemNode {
public:
    ZL_REGISTRABLE_CLASS(ProgressBar)

    /// A bar of `size` points with frames `background` (may be null) and `bar`, `padding`
    /// points between the edges and the bar frame.
    static ProgressBar* createWithBgSprite(NineSliceSprite* background, NineSliceSprite* bar, const Size& size,
                                           const Size& padding);
    bool initWithBgSprite(NineSliceSprite* background, NineSliceSprite* bar, const Size& size, const Size& padding);

    /// The bar frame from the item's picture, no background, full progress; the loader gives
    /// the bar the item's size.
    bool initWithQLBGUIDescription(const LayoutValue& item, QLBGUILayout* layout,
                                   QLBGUILoadLayoutDelegate* delegate) override;
    using LayoutItemNode::initWithQLBGUIDescription;

    /// Progress 0 … 1 (clamped); lays the bar out again.
    void setProgress(float progress);
    void setPercentage(float progress) { setProgress(progress); }
    float getProgress() const { return progress_; }
    void setPadding(const Size& padding);
    const Size& getPadding() const { return padding_; }
    NineSliceSprite* getBackground() const { return background_.get(); }
    NineSliceSprite* getBar() const { return bar_.get(); }

    /// Lays the frames out for the new size.
    void setContentSize(const Size& size) override;
    /// Sets the opacity of both frames.
    void setOpacity(uint8_t opacity) override;

    /// A new bar (count 1) with copies of both frames, the same size, padding and progress.
    Ref* copy() const override;

private:
    void layoutFrames();

    float progress_ = 0;
    RefPtr<NineSliceSprite> background_;
    RefPtr<NineSliceSprite> bar_;
    Size padding_;
    float animationTime_ = 0;  // kept for animated fills; not used yet
};

}  // namespace zl
