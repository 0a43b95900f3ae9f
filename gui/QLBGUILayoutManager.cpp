/*
 * Resolves a layout file name to a full path through the delegate, reads that file and hands its
 * root value to the version 2.0.0 loader, but only if the version text matches exactly.
 */
#include "gui/QLBGUILayoutManager.h"

#include "gui/LayoutJson.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUI_2_0_0.h"
#include "gui/QLBGUI_Shared.h"
#include "platform/base/Log.h"

namespace zl {

void QLBGUILayoutManager::loadLayoutWithFile(const std::string& fileName, QLBGUILoadLayoutDelegate* delegate) {
    const std::string fullPath = fullPathFromRelativePath(fileName, delegate);
    const QLBGUILayout::LoadingFile loading(fullPath);
    // Held in a local until the end because the loader below still reads `root`.
    const LayoutDocument document = QLBGUILayout::readLayoutFile(fullPath);
    const LayoutValue& root = document.root();
    const std::string version = json::text(root, "exporter-version");
    if (version != QLBGUI_2_0_0::kVersion) {
        // A null root fails the comparison too, but it has no version to report, so it returns
        // without this message.
        if (!root.isNull())
            log("Layout file %s has exporter version '%s', not %s; not loaded", fileName.c_str(), version.c_str(),
                QLBGUI_2_0_0::kVersion);
        return;
    }
    RefPtr<QLBGUI_2_0_0> loader = RefPtr<QLBGUI_2_0_0>::adopt(new QLBGUI_2_0_0());
    loader->loadLayoutWithDelegate(root, delegate);
}

std::string QLBGUILayoutManager::fullPathFromRelativePath(const std::string& fileName, QLBGUILoadLayoutDelegate* delegate) {
    return QLBGUI_Shared::checkPath(fileName, delegate);
}

}  // namespace zl
