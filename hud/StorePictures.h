// StorePictures: the catalog's store pictures the run's interface shows mid-run (the climber on
// the save-me panel, the gem packs of the buy-gems offer), read when the heads-up layer is made
// so that an offer never waits for the disk. A picture is "<store payload>/<file>.png" of a
// catalog entry, the file being the entry's item identifier unless another is named.
#pragma once

#include <string>

#include "platform/base/Geometry.h"

namespace zl {

class SpriteNode;
class Texture;

/// Store pictures kept loaded for the run.
class StorePictures {
public:
    /// Reads the picture now (once); false when there is none.
    static bool preload(const std::string& purchaseId, const std::string& file = {});
    /// The picture, read now when it was not preloaded; null when there is none.
    static Texture* texture(const std::string& purchaseId, const std::string& file = {});
    /// A sprite of the picture fitted into `box` (points) at its centre; null when there is none.
    static SpriteNode* spriteFitting(const Size& box, const std::string& purchaseId, const std::string& file = {});
    /// Forgets every picture (tests: a new content root).
    static void purge();
};

}  // namespace zl
