// QLBGUILoadLayoutDelegate: what a screen tells the layout loader and learns from it. The
// loader asks it for file paths, the screen size and captions, and reports the start and end
// of every load and every item it created. Every operation has a do-nothing default; a screen
// that loads layouts answers at least QLBGUIProvidePathForAssetFile (an empty path finds
// nothing). The loader keeps no reference to its delegate after the load returns.
#pragma once

#include <string>

#include "platform/base/Geometry.h"

namespace zl {

class Node;
class QLBGUILayout;

/// The owner of a layout load.
class QLBGUILoadLayoutDelegate {
public:
    virtual ~QLBGUILoadLayoutDelegate() = default;

    /// A layout has been built; it is autoreleased, so keep it or add it to a parent.
    virtual void QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) {}
    /// A layout (top-level or nested) starts loading.
    virtual void QLBGUIWillStartLoadingLayoutNamed(const std::string& layoutName) {}
    /// The size (points) the layout is laid out at; (0, 0), or a zero side, keeps its design size.
    virtual Size QLBGUIProvideImportSizeForLayoutNamed(const std::string& layoutName) { return {}; }
    /// The full path of an asset file (layout, picture, atlas) named in a layout.
    virtual std::string QLBGUIProvidePathForAssetFile(const std::string& fileName) { return {}; }
    /// The caption of a label.
    virtual std::string QLBGUIProvideCaptionForLabelNamed(const std::string& labelName, const std::string& labelId,
                                                          const std::string& layoutName) {
        return {};
    }
    /// An item was created (or copied): its node, name and id.
    virtual void QLBGUILayoutNamed(const std::string& layoutName, Node* node, const std::string& itemName,
                                   const std::string& itemId) {}
};

}  // namespace zl
