#include "tools/lint/ValueKinds.h"

#include <cerrno>
#include <cstdlib>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "tools/lint/LintContext.h"

namespace zl {

namespace {

const char* kindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Text: return "a text";
        case ValueKind::Number: return "a number";
        case ValueKind::Integer: return "a whole number";
        case ValueKind::Bool: return "true or false";
        case ValueKind::Dictionary: return "a dictionary";
        case ValueKind::Array: return "an array";
    }
    return "?";
}

std::string describe(const Ref* value) {
    if (dynamic_cast<const Dictionary*>(value)) return "a dictionary";
    if (dynamic_cast<const Array*>(value)) return "an array";
    if (auto* text = dynamic_cast<const String*>(value)) return zl::quoted(text->text());
    return "a value of another kind";
}

// Whether all of `text` is a number strtod or strtol reads (the empty text is not).
bool readsAsNumber(const std::string& text, bool whole) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    if (whole) std::strtoll(text.c_str(), &end, 10);
    else std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size();
}

}  // namespace

bool hasValueKind(const Ref* value, ValueKind kind) {
    switch (kind) {
        case ValueKind::Dictionary: return dynamic_cast<const Dictionary*>(value) != nullptr;
        case ValueKind::Array: return dynamic_cast<const Array*>(value) != nullptr;
        default: break;
    }
    auto* text = dynamic_cast<const String*>(value);
    if (!text) return false;
    const std::string& t = text->text();
    switch (kind) {
        case ValueKind::Number: return readsAsNumber(t, false);
        case ValueKind::Integer: return readsAsNumber(t, true);
        case ValueKind::Bool: return t == "1" || t == "0" || t == "true" || t == "false" || t == "YES" || t == "NO";
        default: return true;
    }
}

void lintValueKinds(LintContext& context, const std::string& file, const std::string& prefix,
                    const Dictionary& dictionary, std::initializer_list<KeyKind> table) {
    for (const KeyKind& entry : table) {
        const Ref* value = dictionary.objectForKey(entry.key);
        if (!value || hasValueKind(value, entry.kind)) continue;
        context.add(file, lintKey(prefix, entry.key), describe(value) + " where " + kindName(entry.kind) + " belongs");
    }
}

}  // namespace zl
