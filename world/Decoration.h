// Decoration: one picture of a decoration layer, placed at an edge, at a random x or in the
// centre of the window, optionally flipped at random and drawn additively.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"

namespace zl {

class DecoLayer1;
class SpriteNode;

/// A picture a decoration layer places.
class Decoration : public Ref {
public:
    enum Mode { kEdge = 0, kRandomX = 1, kCentre = 2 };

    static Decoration* decorationWithFrameName(const std::string& picture, const std::string& atlas, DecoLayer1* layer,
                                               bool scaleToFill, int mode, bool additive, bool randomFlip,
                                               const std::string& sku);
    bool initWithFrameName(const std::string& picture, const std::string& atlas, DecoLayer1* layer, bool scaleToFill,
                           int mode, bool additive, bool randomFlip, const std::string& sku);
    /// A copy of `other` (not loaded).
    static Decoration* decorationWithDecoration(const Decoration* other);
    ~Decoration() override;

    /// Creates the sprite from the picture (once), scales and places it.
    void loadSprite();
    /// Forgets the sprite and the frame named like the picture.
    void unloadSprite();
    /// Adds the atlas's frames when the picture's frame is not there yet.
    void loadAtlas();
    /// Picks a new x (and flip) by the placement mode; y is kept.
    void updatePosition();

    SpriteNode* getSprite() const { return sprite_.get(); }
    int getMode() const { return mode_; }
    const std::string& getPicture() const { return picture_; }

private:
    std::string picture_, atlas_, sku_;
    DecoLayer1* layer_ = nullptr;  // the owner
    bool scaleToFill_ = false, additive_ = false, randomFlip_ = false;
    int mode_ = kEdge;
    RefPtr<SpriteNode> sprite_;
};

}  // namespace zl
