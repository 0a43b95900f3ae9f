// DecoLayer1: a layer of decorations stacked from the bottom up at a vertical interval, one
// of them re-placed at random whenever the layer enters above the point it last did.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace zl {

class Array;
class Decoration;
class Dictionary;

/// A theme's decoration layer.
class DecoLayer1 : public Layer {
public:
    /// The gap between decorations when the file gives none (points).
    static constexpr int kDefaultInterval = 384;

    static DecoLayer1* create();
    bool init() override;
    ~DecoLayer1() override;
    /// Reads the decoration-layer file `file` of theme `sku`; false when it does not load.
    bool initDecoLayerWithFile(const std::string& file, const std::string& sku);
    bool initDecoLayerWithDefs(Dictionary* definition, const std::string& sku);
    /// Loads every decoration's sprite, adds it and stacks them from the bottom up.
    void loadParallax();
    void unloadParallax();
    void onEnter() override;
    void update(float) override {}

    Array* getDecorations() const { return decorations_.get(); }
    int getInterval() const { return interval_; }

private:
    std::string sku_;
    RefPtr<Array> decorations_;
    int interval_ = kDefaultInterval;
    Vec2 remembered_;
    RefPtr<Decoration> last_;
};

}  // namespace zl
