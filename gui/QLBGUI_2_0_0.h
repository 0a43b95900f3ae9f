// QLBGUI_2_0_0: the loader of layout files written by exporter version "2.0.0".
#pragma once

#include "gui/LayoutValue.h"
#include "platform/base/Ref.h"

namespace zl {

class QLBGUILoadLayoutDelegate;

/// Loads version 2.0.0 layout descriptions (stateless).
class QLBGUI_2_0_0 : public Ref {
public:
    /// The exporter version this loader reads.
    static constexpr char kVersion[] = "2.0.0";

    /// Announces the start, builds a new autoreleased layout from `root` and hands it to the
    /// delegate's QLBGUIFinishedLoadingLayoutNamed (the only way it reaches the caller).
    void loadLayoutWithDelegate(const LayoutValue& root, QLBGUILoadLayoutDelegate* delegate);
};

}  // namespace zl
