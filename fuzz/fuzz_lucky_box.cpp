// The lucky-box tables: the input is read as the pay table and as the game table.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "goods/LuckyBoxGameTable.h"
#include "goods/LuckyBoxPayTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zl::fuzz::setUp();
    const std::string csv(reinterpret_cast<const char*>(data), size);
    zl::LuckyBoxPayTable::create(csv);
    zl::LuckyBoxGameTable::create(csv);
    zl::fuzz::endInput();
    return 0;
}
