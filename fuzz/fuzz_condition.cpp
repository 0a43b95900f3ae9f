// Conditions through the expression evaluator: the input is one condition text ("a op b"),
// built into an evaluator and evaluated without an object, as an action of a dead object is.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/base/Dictionary.h"
#include "scripting/QLBExpressionEvaluator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zl::fuzz::setUp();
    const std::string text(reinterpret_cast<const char*>(data), size);
    zl::Dictionary* conditions = zl::Dictionary::create();
    // The input is split into up to three conditions at line feeds, joined in key order.
    size_t start = 0;
    for (int i = 0; i < 3 && start <= text.size(); ++i) {
        const size_t end = std::min(text.find('\n', start), text.size());
        conditions->setString(text.substr(start, end - start), "c" + std::to_string(i));
        start = end + 1;
    }
    zl::Dictionary* definition = zl::Dictionary::create();
    definition->setObject(conditions, "conditions");
    if (zl::QLBExpressionEvaluator* evaluator = zl::QLBExpressionEvaluator::evaluatorWithDefinition(definition))
        evaluator->evaluateWithAction(nullptr);
    zl::fuzz::endInput();
    return 0;
}
