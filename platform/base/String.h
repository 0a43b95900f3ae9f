// String: the boxed text every content value is held as. Numbers travel as texts and are
// converted where they are used (intValue, floatValue, ...).
#pragma once

#include <string>
#include <string_view>

#include "platform/base/Ref.h"

namespace zl {

class Array;

/// A reference-counted, immutable-by-convention text.
class String : public Ref {
public:
    explicit String(std::string text = {}) : text_(std::move(text)) {}

    /// A new autoreleased String.
    static String* create(std::string text);
    /// A new autoreleased String from printf-style arguments.
    static String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// A new autoreleased String holding `value` as printf "%f" writes it (six decimals); whole
    /// numbers, the common case of script counters, are written without printf.
    static String* createWithFixed(double value);
    /// Makes this text the "%f" form of `value` (see createWithFixed), for a counter that
    /// nobody else holds.
    void setFixed(double value);
    /// The shared empty String that absent values read as (never freed).
    static const String* empty();

    const std::string& text() const { return text_; }
    const char* getCString() const { return text_.c_str(); }
    size_t length() const { return text_.size(); }
    bool isEmpty() const { return text_.empty(); }
    void setText(std::string text) {
        text_ = std::move(text);
        numberKnown_ = false;
    }

    /// atoi of the text (0 when it does not start with a number).
    int intValue() const;
    unsigned uintValue() const;
    /// strtod of the text narrowed to float.
    float floatValue() const;
    /// strtod of the text (worked out once: scripts read the same counters every frame).
    double doubleValue() const;
    /// False for the empty text, "0" and "false"; true for anything else.
    bool boolValue() const;

    // Strict reads for content values: true only when the whole text is of the kind, so a
    // reader can tell "fast" or "12px" from a number and fall back on its default instead.
    /// A number strtod reads from all of the text ("" is not one).
    bool readsAsNumber(double* value = nullptr) const;
    /// A whole number strtoll reads from all of the text, in 64 bits.
    bool readsAsInteger(long long* value = nullptr) const;
    /// One of the truth values "1", "0", "true", "false" (what property lists and the game write).
    bool readsAsBool(bool* value = nullptr) const;

    int compare(std::string_view other) const { return text_.compare(other); }
    bool isEqual(const Ref* other) const override;
    Ref* copy() const override { return new String(text_); }

    // Case change and replacement, each giving a new autoreleased String.
    String* lowercaseString() const;
    String* uppercaseString() const;
    String* stringByReplacingOccurrencesOfString(std::string_view target, std::string_view replacement) const;

    // Path operations on '/'-separated texts, each giving a new autoreleased String.
    /// "a/b/c.png" -> "c.png"; "a/b/" -> "b".
    String* lastPathComponent() const;
    /// "a/b/c.png" -> "a/b"; "c.png" -> "".
    String* stringByDeletingLastPathComponent() const;
    /// "a/b/c.png" -> "png"; no extension -> "".
    String* pathExtension() const;
    /// "a/b/c.png" -> "a/b/c".
    String* stringByDeletingPathExtension() const;
    /// "a/b" + "c" -> "a/b/c", one slash between the two.
    String* stringByAppendingPathComponent(std::string_view component) const;
    /// "a/b/c" + "png" -> "a/b/c.png".
    String* stringByAppendingPathExtension(std::string_view extension) const;

private:
    std::string text_;
    mutable double number_ = 0;        // doubleValue, once known
    mutable bool numberKnown_ = false;
};

/// Text helpers on std::string used across the engine (the same rules as String's).
namespace path {
std::string lastComponent(std::string_view path);
std::string deletingLastComponent(std::string_view path);
std::string extension(std::string_view path);
std::string deletingExtension(std::string_view path);
std::string appendingComponent(std::string_view path, std::string_view component);
}  // namespace path

/// printf into a std::string.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace zl
