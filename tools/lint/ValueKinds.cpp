/*
 * Compares values of a content dictionary with a table of expected kinds and reports mismatches to
 * the LintContext. lintValueKinds looks up each key, asks hasValueKind for the verdict, and words
 * the finding from describe (what is there) and kindName (what belongs). Nothing is kept between
 * calls.
 */
#include "tools/lint/ValueKinds.h"

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/media/GeometryText.h"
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
        case ValueKind::Point: return "a point \"{x,y}\"";
    }
    return "?";
}

// A null pointer fails each cast and ends as "a value of another kind".
std::string describe(const Ref* value) {
    if (dynamic_cast<const Dictionary*>(value)) return "a dictionary";
    if (dynamic_cast<const Array*>(value)) return "an array";
    if (auto* text = dynamic_cast<const String*>(value)) return zl::quoted(text->text());
    return "a value of another kind";
}

}  // namespace

bool hasValueKind(const Ref* value, ValueKind kind) {
    switch (kind) {
        case ValueKind::Dictionary: return dynamic_cast<const Dictionary*>(value) != nullptr;
        case ValueKind::Array: return dynamic_cast<const Array*>(value) != nullptr;
        default: break;
    }
    // Every remaining kind must be a String, and the kind then rests on how its text reads. Text
    // accepts any String, even one that reads as a number; null fails the cast and has no kind.
    auto* text = dynamic_cast<const String*>(value);
    if (!text) return false;
    Vec2 point;
    switch (kind) {
        case ValueKind::Number: return text->readsAsNumber();
        case ValueKind::Integer: return text->readsAsInteger();
        case ValueKind::Bool: return text->readsAsBool();
        case ValueKind::Point: return parsePointText(text->text(), point);
        default: return true;
    }
}

void lintValueKinds(LintContext& context, const std::string& file, const std::string& prefix,
                    const Dictionary& dictionary, std::initializer_list<KeyKind> table) {
    for (const KeyKind& entry : table) {
        const Ref* value = dictionary.objectForKey(entry.key);
        // An absent key passes, so a caller that requires one must test for it; keys outside the
        // table go unnoticed.
        if (!value || hasValueKind(value, entry.kind)) continue;
        context.add(file, lintKey(prefix, entry.key), describe(value) + " where " + kindName(entry.kind) + " belongs");
    }
}

}  // namespace zl
