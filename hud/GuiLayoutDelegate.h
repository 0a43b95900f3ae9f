// GuiLayoutDelegate: the layout delegate every screen of the run's interface shares. Files
// come from the interface's content pack, layouts are laid out at the window size and labels
// take their localized captions.
#pragma once

#include <string>

#include "gui/QLBGUILoadLayoutDelegate.h"

namespace zl {

/// Paths in the interface pack, the window size and localized captions.
class GuiLayoutDelegate : public QLBGUILoadLayoutDelegate {
public:
    /// The interface pack's directory below the resource root.
    static constexpr char kGuiPayload[] = "dlc/payloads/com.fernwick.zorblift2.gui/";

    Size QLBGUIProvideImportSizeForLayoutNamed(const std::string& layoutName) override;
    std::string QLBGUIProvidePathForAssetFile(const std::string& fileName) override;
    std::string QLBGUIProvideCaptionForLabelNamed(const std::string& labelName, const std::string& labelId,
                                                  const std::string& layoutName) override;

    /// The full path of a file of the interface pack ("" when there is none).
    static std::string guiFile(const std::string& fileName);
    /// Adds the shared atlases the run's interface draws from ("gui-s9", "gui-atlas" and the
    /// particles), each once.
    static void addSharedAtlases();
};

}  // namespace zl
