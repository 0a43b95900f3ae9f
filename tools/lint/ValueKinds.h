// ValueKinds: the linter's check that each known key of a content dictionary holds the kind of
// value the game reads from it, judged by the game's own strict reads (String::readsAsNumber
// and the like, which the dictionaries' typed reads use). In the game a wrong kind reads as the
// reader's default with one warning; the linter names it before a run does.
#pragma once

#include <initializer_list>
#include <string>

namespace zl {

class Dictionary;
class LintContext;
class Ref;

/// What a key must hold.
enum class ValueKind { Text, Number, Integer, Bool, Dictionary, Array, Point };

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
