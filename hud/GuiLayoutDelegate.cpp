/*
 * Resolves the interface's files and supplies the loader with a size and captions. Layout assets
 * and two of the three shared atlases go through guiFile(), which turns a missing file into an
 * empty path, so addSharedAtlases() skips an absent atlas without failing.
 */
#include "hud/GuiLayoutDelegate.h"

#include "app/Content.h"
#include "gui/QLBLocalizedString.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/media/FrameAtlasStore.h"
#include "platform/scene/SceneManager.h"

namespace zl {

Size GuiLayoutDelegate::QLBGUIProvideImportSizeForLayoutNamed(const std::string&) {
    return SceneManager::shared().getWinSize();
}

std::string GuiLayoutDelegate::QLBGUIProvidePathForAssetFile(const std::string& fileName) { return guiFile(fileName); }

std::string GuiLayoutDelegate::QLBGUIProvideCaptionForLabelNamed(const std::string& labelName,
                                                                 const std::string& labelId, const std::string&) {
    return QLBLocalizedString::localizedStringForKey(labelId, labelName);
}

std::string GuiLayoutDelegate::guiFile(const std::string& fileName) {
    FileSystem& files = FileSystem::shared();
    const std::string path = files.fullPathForFilename(kGuiPayload + fileName);
    // The existence check is made on the resolved path, so callers need test for nothing but an
    // empty string.
    return files.isFileExist(path) ? path : std::string();
}

void GuiLayoutDelegate::addSharedAtlases() {
    FrameAtlasStore& frames = FrameAtlasStore::shared();
    for (const char* atlas : {"gui-s9.plist", "gui-atlas.plist"}) {
        const std::string path = guiFile(atlas);
        if (!path.empty()) frames.addSpriteFramesWithFile(path);
    }
    // The particle atlas is looked up through Content as a texture, not in the interface pack,
    // hence its own lookup and existence check.
    if (String* particles = Content::sharedInstance()->getSpecifiledContentPath(SkuType::Textures, "particles.plist")) {
        const std::string path = FileSystem::shared().fullPathForFilename(particles->text());
        if (FileSystem::shared().isFileExist(path)) frames.addSpriteFramesWithFile(path);
    }
}

}  // namespace zl
