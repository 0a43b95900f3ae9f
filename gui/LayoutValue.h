// LayoutValue and LayoutDocument: the values of a layout file and the reader that makes them.
//
// A layout load reads one description and walks it once, so the reader builds as little as it
// can: one pass over the text into a tree the document owns, every value in one block with the
// direct children of an array or object side by side, texts as views of the document's own
// copy of the file (ended by a NUL written over their closing quote; a text with escapes is
// unescaped into a side buffer of the document), object members in file order, found by a
// linear search since layout items have a handful of members.
//
// The grammar is the one layout files have always been read with (JsonCpp's default reader):
// comments, trailing commas, numbers as that reader takes them ("01", "-.5", "1."; one too
// large for a double is an error, one too small reads as 0), any text after the root value
// ignored, a byte order mark skipped, a member
// name given twice reading as its last value. A syntax error keeps what was read before it (the
// value being read reads as null) and names the line and column; nesting deeper than
// LayoutDocument::kMaxDepth is an error that keeps nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zl {

/// One value of a layout document; it lives as long as its document.
class LayoutValue {
public:
    enum class Kind : uint8_t { Null, Bool, Int, UInt, Real, String, Array, Object };

    /// The null value: what a missing member or element reads as.
    static const LayoutValue& null();

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::UInt || kind_ == Kind::Real; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }

    /// The elements of an array or the members of an object, in file order (none for other kinds).
    size_t size() const { return isArray() || isObject() ? count_ : 0; }
    bool empty() const { return size() == 0; }
    const LayoutValue* begin() const { return isArray() || isObject() ? children_ : nullptr; }
    const LayoutValue* end() const { return begin() + size(); }
    /// Element `index` of an array; null beyond the end and for other kinds (objects too).
    const LayoutValue& operator[](size_t index) const { return isArray() && index < count_ ? children_[index] : null(); }

    /// The member called `key` of an object (the last when the name is given twice); null
    /// pointer when there is none or this is no object.
    const LayoutValue* find(std::string_view key) const;
    /// This value's name when it is a member of an object ("" otherwise).
    std::string_view key() const { return {key_, keyLength_}; }

    /// A string's text; "" for other kinds. The text is ended by a NUL (c_str()).
    std::string_view string() const { return isString() ? std::string_view(text_, count_) : std::string_view(); }
    const char* c_str() const { return isString() ? text_ : ""; }
    /// A flag's value; false for other kinds.
    bool boolean() const { return isBool() && flag_; }
    /// A number's value, a flag's as 1 or 0; 0 for other kinds.
    double number() const;
    /// A number or flag spelled as layout files have always read them as text ("7", "-2", "1.5",
    /// "0.10000000000000001", "true"); "" for other kinds.
    std::string spelling() const;

private:
    friend class LayoutDocument;
    friend class LayoutReader;

    union {
        uint64_t uint_ = 0;
        int64_t int_;
        double real_;
        bool flag_;
        const char* text_;
        const LayoutValue* children_;
        size_t firstChild_;  // while reading: where the children start in the document's block
    };
    const char* key_ = "";
    uint32_t keyLength_ = 0;
    uint32_t count_ = 0;  // a string's length, or the number of children
    Kind kind_ = Kind::Null;
};

/// A parsed layout file: owns its text and every value read from it. Moving a document keeps
/// its values where they are.
class LayoutDocument {
public:
    /// Arrays and objects nested deeper than this are a syntax error (keeps the reader's stack
    /// bounded whatever the file).
    static constexpr int kMaxDepth = 1000;

    LayoutDocument();
    ~LayoutDocument();
    LayoutDocument(LayoutDocument&&) noexcept;
    LayoutDocument& operator=(LayoutDocument&&) noexcept;
    LayoutDocument(const LayoutDocument&) = delete;
    LayoutDocument& operator=(const LayoutDocument&) = delete;

    /// Reads `text` (the document keeps it) in place of what the document held. On a syntax
    /// error returns false, `problem` says where and what ("line 3, column 7: ..."), and the
    /// document holds what was read before it.
    bool parse(std::string text, std::string& problem);
    /// The root value (null for a document that read nothing).
    const LayoutValue& root() const;

    /// A document of its own holding a copy of `value` and everything below it, for keeping a
    /// part of a description beyond its document's life.
    static LayoutDocument copyOf(const LayoutValue& value);

private:
    friend class LayoutReader;
    struct Storage;
    std::unique_ptr<Storage> storage_;
};

}  // namespace zl
