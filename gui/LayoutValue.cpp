#include "gui/LayoutValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace zl {

// --- Values --------------------------------------------------------------------------------------

const LayoutValue& LayoutValue::null() {
    static const LayoutValue value{};
    return value;
}

const LayoutValue* LayoutValue::find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const LayoutValue* member = children_ + count_; member-- != children_;) {
        if (member->keyLength_ == key.size() && std::memcmp(member->key_, key.data(), key.size()) == 0) return member;
    }
    return nullptr;
}

double LayoutValue::number() const {
    switch (kind_) {
        case Kind::Int: return double(int_);
        case Kind::UInt: return double(uint_);
        case Kind::Real: return real_;
        case Kind::Bool: return flag_ ? 1 : 0;
        default: return 0;
    }
}

std::string LayoutValue::spelling() const {
    switch (kind_) {
        case Kind::Int: return std::to_string(int_);
        case Kind::UInt: return std::to_string(uint_);
        case Kind::Bool: return flag_ ? "true" : "false";
        case Kind::Real: break;
        default: return {};
    }
    // 17 significant digits, and a real number keeps a decimal point ("2.0", not "2").
    if (std::isnan(real_)) return "null";
    if (std::isinf(real_)) return real_ < 0 ? "-1e+9999" : "1e+9999";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", real_);
    std::string text = buffer;
    if (text.find('.') == std::string::npos && text.find('e') == std::string::npos) text += ".0";
    return text;
}

// --- Documents -----------------------------------------------------------------------------------

struct LayoutDocument::Storage {
    std::string text;                 // the file's text; texts without escapes point into it
    std::vector<char> unescaped;      // texts with escapes, each ended by a NUL; never reallocated
                                      // once in use (reserved for the whole text at the first)
    std::vector<LayoutValue> values;  // the root first, then the children of each container
};

LayoutDocument::LayoutDocument() = default;
LayoutDocument::~LayoutDocument() = default;
LayoutDocument::LayoutDocument(LayoutDocument&&) noexcept = default;
LayoutDocument& LayoutDocument::operator=(LayoutDocument&&) noexcept = default;

const LayoutValue& LayoutDocument::root() const {
    return storage_ && !storage_->values.empty() ? storage_->values.front() : LayoutValue::null();
}

/// Reads one document's text into its storage (see LayoutValue.h for the grammar).
class LayoutReader {
public:
    LayoutReader(LayoutDocument::Storage& storage, std::vector<LayoutValue>& pending)
        : storage_(storage),
          pending_(pending),
          begin_(storage.text.data()),
          at_(begin_),
          end_(begin_ + storage.text.size()) {}

    bool read(std::string& problem);

private:
    using Kind = LayoutValue::Kind;

    bool value(int depth);
    bool array(int depth);
    bool object(int depth);
    bool text(const char*& text, uint32_t& length);
    bool number();
    bool literal(const char* word, LayoutValue value);
    bool skipSpace(bool comments = true);
    void close(Kind kind, size_t first);
    char* keep(const char* from, size_t length);
    bool fail(const char* where, std::string what);
    std::string where(const char* location) const;

    LayoutDocument::Storage& storage_;
    std::vector<LayoutValue>& pending_;  // values read whose container is not closed yet
    char* begin_;
    char* at_;
    char* end_;
    const char* errorAt_ = nullptr;
    std::string error_;
    bool tooDeep_ = false;
};

bool LayoutReader::read(std::string& problem) {
    storage_.values.clear();
    storage_.unescaped.clear();
    pending_.clear();
    if (storage_.text.size() >= std::numeric_limits<uint32_t>::max()) {
        storage_.values.emplace_back();
        problem = "the text is too long to be a layout";
        return false;
    }
    storage_.values.reserve(storage_.text.size() / 16 + 4);  // about one value per 16 bytes of a layout
    storage_.values.emplace_back();                          // the root's place
    if (storage_.text.compare(0, 3, "\xEF\xBB\xBF") == 0) at_ += 3;  // a byte order mark

    const bool read = value(0);
    storage_.values.front() = pending_.front();
    pending_.clear();
    if (tooDeep_) storage_.values.assign(1, LayoutValue());
    for (LayoutValue& value : storage_.values) {
        if (value.isArray() || value.isObject()) value.children_ = storage_.values.data() + value.firstChild_;
    }
    if (!read) problem = where(errorAt_) + ": " + error_;
    return read;
}

bool LayoutReader::fail(const char* where, std::string what) {
    if (!errorAt_) {
        errorAt_ = where;
        error_ = std::move(what);
    }
    return false;
}

// "line L, column C" of `location` (both from 1; "\r\n", "\r" and "\n" each end a line).
std::string LayoutReader::where(const char* location) const {
    int line = 1;
    const char* lineStart = begin_;
    for (const char* c = begin_; c < location && c < end_;) {
        const char here = *c++;
        if (here == '\r' && c < end_ && *c == '\n') ++c;
        if (here == '\r' || here == '\n') {
            ++line;
            lineStart = c;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(location - lineStart + 1);
}

// Skips white space and, unless `comments` is false, comments ("// to the end of the line",
// "/* to the closing */"). Layout files have never had comments between a member name and its
// ':', nor right before the ']' of an empty array or after a trailing comma.
bool LayoutReader::skipSpace(bool comments) {
    while (at_ < end_) {
        const char c = *at_;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++at_;
        } else if (!comments) {
            return true;
        } else if (c == '/' && at_ + 1 < end_ && at_[1] == '/') {
            while (at_ < end_ && *at_ != '\n' && *at_ != '\r') ++at_;
        } else if (c == '/' && at_ + 1 < end_ && at_[1] == '*') {
            char* close = nullptr;
            for (char* c2 = at_ + 2; c2 + 1 < end_ && !close; ++c2)
                if (c2[0] == '*' && c2[1] == '/') close = c2;
            if (!close) return fail(at_, "the text ends inside a comment");
            at_ = close + 2;
        } else if (c == '/') {
            return fail(at_, "a '/' that starts no comment");
        } else {
            return true;
        }
    }
    return true;
}

// Reads one value onto `pending_`: always one, null when it could not be read.
bool LayoutReader::value(int depth) {
    if (depth >= LayoutDocument::kMaxDepth) {
        tooDeep_ = true;
        pending_.emplace_back();
        return fail(at_, "arrays and objects nest deeper than " + std::to_string(LayoutDocument::kMaxDepth) + " levels");
    }
    if (!skipSpace()) {
        pending_.emplace_back();
        return false;
    }
    if (at_ == end_) {
        pending_.emplace_back();
        return fail(at_, "the text ends where a value belongs");
    }
    switch (*at_) {
        case '{': return object(depth);
        case '[': return array(depth);
        case '"': {
            LayoutValue string;
            const bool read = text(string.text_, string.count_);
            if (read) string.kind_ = Kind::String;
            pending_.push_back(string);
            return read;
        }
        case 't': {
            LayoutValue flag;
            flag.kind_ = Kind::Bool;
            flag.flag_ = true;
            return literal("true", flag);
        }
        case 'f': {
            LayoutValue flag;
            flag.kind_ = Kind::Bool;
            flag.flag_ = false;
            return literal("false", flag);
        }
        case 'n': return literal("null", LayoutValue());
        default:
            if (*at_ == '-' && at_ + 1 < end_ && at_[1] == 'I') break;  // no infinities
            if (*at_ == '-' || *at_ == '+' || (*at_ >= '0' && *at_ <= '9')) return number();
            break;
    }
    pending_.emplace_back();
    return fail(at_, std::string("a value was expected, not '") + *at_ + "'");
}

bool LayoutReader::literal(const char* word, LayoutValue value) {
    const size_t length = std::strlen(word);
    if (size_t(end_ - at_) < length || std::memcmp(at_, word, length) != 0) {
        pending_.emplace_back();
        return fail(at_, "a value was expected, not '" + std::string(at_, std::min<size_t>(end_ - at_, length)) + "'");
    }
    at_ += length;
    pending_.push_back(value);
    return true;
}

// Numbers as layout files have always been read: an optional '-' or '+', digits, an optional
// fraction, an optional exponent, each part possibly empty ("-" reads as 0, "1." as 1). Whole
// numbers without a '+' are exact while they fit 64 bits; others are the nearest double.
bool LayoutReader::number() {
    const char* start = at_;
    const auto digits = [this] {
        while (at_ < end_ && *at_ >= '0' && *at_ <= '9') ++at_;
    };
    ++at_;
    digits();
    const char* wholeEnd = at_;
    if (at_ < end_ && *at_ == '.') ++at_, digits();
    if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
        ++at_;
        if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
        digits();
    }
    const std::string_view token(start, size_t(at_ - start));
    LayoutValue number;

    if (wholeEnd == at_ && *start != '+') {  // digits only
        const bool negative = *start == '-';
        const uint64_t limit = negative ? uint64_t(1) << 63 : std::numeric_limits<uint64_t>::max();
        uint64_t whole = 0;
        bool fits = true;
        for (const char* c = start + (negative ? 1 : 0); c < at_ && fits; ++c) {
            const uint64_t digit = uint64_t(*c - '0');
            fits = whole <= (limit - digit) / 10;
            whole = whole * 10 + digit;
        }
        if (fits) {
            if (negative) {
                number.kind_ = Kind::Int;
                number.int_ = whole == uint64_t(1) << 63 ? std::numeric_limits<int64_t>::min() : -int64_t(whole);
            } else if (whole <= uint64_t(std::numeric_limits<int64_t>::max())) {
                number.kind_ = Kind::Int;
                number.int_ = int64_t(whole);
            } else {
                number.kind_ = Kind::UInt;
                number.uint_ = whole;
            }
            pending_.push_back(number);
            return true;
        }
    }
    const std::string copy(token);  // strtod needs the token ended
    char* parsedEnd = nullptr;
    const double real = std::strtod(copy.c_str(), &parsedEnd);
    if (copy.empty() || parsedEnd != copy.c_str() + copy.size()) {
        pending_.emplace_back();
        return fail(start, "'" + copy + "' is not a number");
    }
    if (std::isinf(real)) {  // too small a number reads as 0, too large a one is refused
        pending_.emplace_back();
        return fail(start, "'" + copy + "' is beyond the range of a number");
    }
    number.kind_ = Kind::Real;
    number.real_ = real;
    pending_.push_back(number);
    return true;
}

char* LayoutReader::keep(const char* from, size_t length) {
    std::vector<char>& side = storage_.unescaped;
    // Unescaped texts are shorter than the text they come from, so this room never runs out.
    if (side.capacity() == 0) side.reserve(storage_.text.size() + 1);
    char* kept = side.data() + side.size();
    side.insert(side.end(), from, from + length);
    return kept;
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The four hexadecimal digits at `at`, or -1.
int fourHexDigits(const char* at, const char* end) {
    if (end - at < 4) return -1;
    int code = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexDigit(at[i]);
        if (digit < 0) return -1;
        code = code * 16 + digit;
    }
    return code;
}

// `code` in UTF-8 into `out` (room for 4); the number of bytes.
size_t utf8(unsigned code, char* out) {
    if (code <= 0x7F) {
        out[0] = char(code);
        return 1;
    }
    if (code <= 0x7FF) {
        out[0] = char(0xC0 | (code >> 6));
        out[1] = char(0x80 | (code & 0x3F));
        return 2;
    }
    if (code <= 0xFFFF) {
        out[0] = char(0xE0 | (code >> 12));
        out[1] = char(0x80 | ((code >> 6) & 0x3F));
        out[2] = char(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (code >> 18));
    out[1] = char(0x80 | ((code >> 12) & 0x3F));
    out[2] = char(0x80 | ((code >> 6) & 0x3F));
    out[3] = char(0x80 | (code & 0x3F));
    return 4;
}

}  // namespace

// A text in double quotes at `at_`. Without escapes it stays where it is, its closing quote
// overwritten by the NUL that ends it; with escapes it is unescaped into the side buffer.
bool LayoutReader::text(const char*& text, uint32_t& length) {
    const char* open = at_;
    char* run = ++at_;  // the start of the part not yet kept
    char* kept = nullptr;
    while (true) {
        while (at_ < end_ && *at_ != '"' && *at_ != '\\') ++at_;
        if (at_ == end_) return fail(open, "the text ends inside a string");
        if (*at_ == '"') break;
        // An escape: keep what came before it, then what it stands for.
        if (!kept) kept = keep(run, 0);
        keep(run, size_t(at_ - run));
        const char* escape = at_;
        if (++at_ == end_) return fail(open, "the text ends inside a string");
        char single = 0;
        switch (*at_++) {
            case '"': single = '"'; break;
            case '/': single = '/'; break;
            case '\\': single = '\\'; break;
            case 'b': single = '\b'; break;
            case 'f': single = '\f'; break;
            case 'n': single = '\n'; break;
            case 'r': single = '\r'; break;
            case 't': single = '\t'; break;
            case 'u': {
                int code = fourHexDigits(at_, end_);
                if (code < 0) return fail(escape, "a \\u escape needs four hexadecimal digits");
                at_ += 4;
                if (code >= 0xD800 && code <= 0xDBFF) {  // the first half of a surrogate pair
                    const int second = end_ - at_ >= 2 && at_[0] == '\\' && at_[1] == 'u' ? fourHexDigits(at_ + 2, end_) : -1;
                    if (second < 0) return fail(escape, "a \\u escape of a surrogate pair's first half needs the second");
                    at_ += 6;
                    code = 0x10000 + ((code & 0x3FF) << 10) + (second & 0x3FF);
                }
                char bytes[4];
                keep(bytes, utf8(unsigned(code), bytes));
                break;
            }
            default: return fail(escape, "a bad escape '\\" + std::string(1, at_[-1]) + "' in a string");
        }
        if (single) keep(&single, 1);
        run = at_;
    }
    if (kept) {
        keep(run, size_t(at_ - run));
        keep("", 1);
        text = kept;
        length = uint32_t(storage_.unescaped.data() + storage_.unescaped.size() - 1 - kept);
    } else {
        text = run;
        length = uint32_t(at_ - run);
        *at_ = '\0';
    }
    ++at_;
    return true;
}

// Moves the values from `first` on out of `pending_` into the document as the children of
// one new container, which takes their place.
void LayoutReader::close(Kind kind, size_t first) {
    LayoutValue container;
    container.kind_ = kind;
    container.count_ = uint32_t(pending_.size() - first);
    container.firstChild_ = storage_.values.size();
    storage_.values.insert(storage_.values.end(), pending_.begin() + std::ptrdiff_t(first), pending_.end());
    pending_.resize(first);
    pending_.push_back(container);
}

bool LayoutReader::array(int depth) {
    const size_t first = pending_.size();
    ++at_;
    bool read = true;
    while (true) {
        if (!(read = skipSpace(false))) break;
        if (at_ < end_ && *at_ == ']') break;  // the end, also after a trailing comma
        if (!(read = value(depth + 1))) break;
        if (!(read = skipSpace())) break;
        if (at_ < end_ && *at_ == ',') {
            ++at_;
            continue;
        }
        if (at_ < end_ && *at_ == ']') break;
        read = fail(at_, at_ == end_ ? "the text ends inside an array" : "',' or ']' expected after an array element");
        break;
    }
    if (read) ++at_;
    close(Kind::Array, first);
    return read;
}

bool LayoutReader::object(int depth) {
    const size_t first = pending_.size();
    ++at_;
    bool read = true;
    while (true) {
        if (!(read = skipSpace())) break;
        if (at_ < end_ && *at_ == '}') break;  // the end, also after a trailing comma
        if (at_ == end_ || *at_ != '"') {
            read = fail(at_, at_ == end_ ? "the text ends inside an object" : "a member name in double quotes or '}' expected");
            break;
        }
        const char* key = nullptr;
        uint32_t keyLength = 0;
        if (!(read = text(key, keyLength))) break;
        if (!(read = skipSpace(false))) break;
        if (at_ == end_ || *at_ != ':') {
            read = fail(at_, "':' expected after the member name \"" + std::string(key, keyLength) + "\"");
            break;
        }
        ++at_;
        read = value(depth + 1);
        pending_.back().key_ = key;
        pending_.back().keyLength_ = keyLength;
        if (!read) break;
        if (!(read = skipSpace())) break;
        if (at_ < end_ && *at_ == ',') {
            ++at_;
            continue;
        }
        if (at_ < end_ && *at_ == '}') break;
        read = fail(at_, at_ == end_ ? "the text ends inside an object" : "',' or '}' expected after an object member");
        break;
    }
    if (read) ++at_;
    close(Kind::Object, first);
    return read;
}

namespace {
constexpr size_t kKeptPendingValues = 1 << 14;
}  // namespace

bool LayoutDocument::parse(std::string text, std::string& problem) {
    if (!storage_) storage_ = std::make_unique<Storage>();
    storage_->text = std::move(text);
    // The values waiting for their container; kept between documents for its room, unless a
    // huge text made it far larger than layouts need.
    thread_local std::vector<LayoutValue> pending;
    const bool read = LayoutReader(*storage_, pending).read(problem);
    if (pending.capacity() > kKeptPendingValues) std::vector<LayoutValue>().swap(pending);
    return read;
}

// --- Copies --------------------------------------------------------------------------------------

namespace {

// The values and text bytes (NULs included) a copy of `value` needs.
void measure(const LayoutValue& value, size_t& values, size_t& bytes) {
    ++values;
    bytes += value.key().size() + 1 + (value.isString() ? value.string().size() + 1 : 0);
    for (const LayoutValue& child : value) measure(child, values, bytes);
}

}  // namespace

LayoutDocument LayoutDocument::copyOf(const LayoutValue& value) {
    size_t values = 0, bytes = 0;
    measure(value, values, bytes);
    LayoutDocument copy;
    copy.storage_ = std::make_unique<Storage>();
    Storage& storage = *copy.storage_;
    storage.values.reserve(values);  // exact: the values never move once placed
    storage.unescaped.reserve(bytes);
    const auto keep = [&storage](std::string_view text) {
        char* kept = storage.unescaped.data() + storage.unescaped.size();
        storage.unescaped.insert(storage.unescaped.end(), text.begin(), text.end());
        storage.unescaped.push_back('\0');
        return kept;
    };
    const auto place = [&](auto& self, LayoutValue& to, const LayoutValue& from) -> void {
        to = from;
        to.key_ = keep(from.key());
        if (from.isString()) to.text_ = keep(from.string());
        if (!from.isArray() && !from.isObject()) return;
        const size_t first = storage.values.size();
        storage.values.resize(first + from.size());
        LayoutValue* children = storage.values.data() + first;
        to.children_ = children;
        for (size_t i = 0; i < from.size(); ++i) self(self, children[i], from.begin()[i]);
    };
    storage.values.emplace_back();
    place(place, storage.values.front(), value);
    return copy;
}

}  // namespace zl
