// QLBGUILayoutManager: the entry point screens load layout files through. Only files written
// by exporter version "2.0.0" are loaded; any other version creates nothing.
#pragma once

#include <string>

namespace zl {

class QLBGUILoadLayoutDelegate;

/// Loads layout files (no instances).
class QLBGUILayoutManager {
public:
    /// Reads `fileName` at the delegate's path and, when its "exporter-version" is exactly
    /// "2.0.0", loads it; the layout reaches the caller through the delegate's
    /// QLBGUIFinishedLoadingLayoutNamed. Any other version: nothing is created or called.
    static void loadLayoutWithFile(const std::string& fileName, QLBGUILoadLayoutDelegate* delegate);
    /// The delegate's full path for `fileName` ("" without a delegate).
    static std::string fullPathFromRelativePath(const std::string& fileName, QLBGUILoadLayoutDelegate* delegate);
};

}  // namespace zl
