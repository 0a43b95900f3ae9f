// Layout files through the layout loader, as a screen loads them: the input is the layout file,
// and the nested layouts it names come from the content pack (or are the input itself), then a
// copy of the loaded layout is made as lists of cells make theirs.
#include "fuzz/FuzzSupport.h"
#include "gui/QLBGUILayout.h"
#include "gui/QLBGUILayoutManager.h"
#include "platform/base/RefPtr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zl::fuzz::setUp();
    zl::fuzz::writeInput("fuzz-layout.json", data, size);
    {
        zl::RefPtr<zl::QLBGUILayout> layout = zl::QLBGUILayout::create();
        layout->initWithFile("fuzz-layout.json", nullptr);
        zl::RefPtr<zl::QLBGUILayout> copy = zl::QLBGUILayout::create();
        layout->copyWithDelegate(copy.get(), nullptr);
    }
    zl::fuzz::endInput();
    return 0;
}
