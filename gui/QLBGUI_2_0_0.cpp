/*
 * Builds one layout between the delegate's start and finish calls, both given the same export
 * name; without a delegate the layout is still built but is handed to nobody.
 */
#include "gui/QLBGUI_2_0_0.h"

#include "gui/LayoutJson.h"
#include "gui/QLBGUILayout.h"

namespace zl {

void QLBGUI_2_0_0::loadLayoutWithDelegate(const LayoutValue& root, QLBGUILoadLayoutDelegate* delegate) {
    const std::string name = json::text(root, "export-name");
    if (delegate) delegate->QLBGUIWillStartLoadingLayoutNamed(name);
    QLBGUILayout* layout = QLBGUILayout::create();
    if (!layout) return;
    layout->initWithLayoutDescription(root, delegate);
    if (delegate) delegate->QLBGUIFinishedLoadingLayoutNamed(name, layout);
}

}  // namespace zl
