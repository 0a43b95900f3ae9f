// ValueKinds: the linter's check that each known key of a content dictionary holds the kind of
// value the game reads from it. The game reads every scalar as text and converts it where used,
// so a wrong kind never fails loudly in the game: "fast" where a number belongs reads as 0, a
// dictionary where a text belongs reads as empty.
#pragma once

#include <initializer_list>
#include <string>

namespace zl {

class Dictionary;
class LintContext;
class Ref;

/// What a key must hold.
enum class ValueKind { Text, Number, Integer, Bool, Dictionary, Array };

/// One key and its kind.
struct KeyKind {
    const char* key;
    ValueKind kind;
};

/// Whether `value` is of `kind` (texts that read as the number or truth value count).
bool hasValueKind(const Ref* value, ValueKind kind);
/// Reports each key of `table` that `dictionary` holds with a value of another kind, as
/// "<prefix>.<key>: ... where <kind> belongs".
void lintValueKinds(LintContext& context, const std::string& file, const std::string& prefix,
                    const Dictionary& dictionary, std::initializer_list<KeyKind> table);

}  // namespace zl
