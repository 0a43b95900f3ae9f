// Layout files through the layout loader, as a screen loads them: the input is a layout file of
// the interface pack, loaded with the screens' own delegate (so the nested layouts, pictures and
// captions it names come from the pack, or are the input itself), then copied as lists of
// cells copy theirs.
#include "fuzz/FuzzSupport.h"
#include "gui/QLBGUILayout.h"
#include "platform/base/RefPtr.h"
#include "screens/side/LayoutScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static zl::GuiPackDelegate delegate;
    zl::fuzz::setUp();
    zl::fuzz::writeInput("dlc/payloads/com.fernwick.zorblift2.gui/fuzz-layout.json", data, size);
    {
        zl::RefPtr<zl::QLBGUILayout> layout = zl::QLBGUILayout::create();
        layout->initWithFile("fuzz-layout.json", &delegate);
        zl::RefPtr<zl::QLBGUILayout> copy = zl::QLBGUILayout::create();
        layout->copyWithDelegate(copy.get(), &delegate);
    }
    zl::fuzz::endInput();
    return 0;
}
