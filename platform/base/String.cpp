/*
 * Implements the boxed text: making it, reading it as a number or truth value, and deriving new
 * texts from it. The methods that derive a text work on a plain std::string and pass it to create,
 * which boxes and autoreleases it, so the receiver stays unchanged. Path methods box what the free
 * functions in namespace path return, which keeps one set of rules for both. The parsed number is
 * cached beside the text: doubleValue fills the cache on demand, while setFixed writes text and
 * number together.
 */
#include "platform/base/String.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace zl {

namespace {
// Formats in two passes: the first only measures, the second writes into a string of that size. A
// failed measurement and an empty result both come back as "".
std::string vformat(const char* format, va_list args) {
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy and leaves args fresh for the second pass.
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0) return {};
    std::string out(static_cast<size_t>(needed), '\0');
    // The extra 1 lets vsnprintf write its terminator, which lands on the string's own closing
    // null; without it the last character would be cut off.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}
}  // namespace

std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = vformat(format, args);
    va_end(args);
    return out;
}

String* String::create(std::string text) {
    auto* s = new String(std::move(text));
    s->autorelease();
    return s;
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = vformat(format, args);
    va_end(args);
    return create(std::move(out));
}

const String* String::empty() {
    static String* shared = new String();  // one owner that never lets go
    return shared;
}

int String::intValue() const { return std::atoi(text_.c_str()); }
unsigned String::uintValue() const { return static_cast<unsigned>(std::strtoul(text_.c_str(), nullptr, 10)); }
float String::floatValue() const { return static_cast<float>(std::strtod(text_.c_str(), nullptr)); }
double String::doubleValue() const {
    // The cache holds only as long as text_ does, so whatever changes text_ must also reset or
    // refill numberKnown_, as setText and setFixed do.
    if (!numberKnown_) {
        number_ = std::strtod(text_.c_str(), nullptr);
        numberKnown_ = true;
    }
    return number_;
}

namespace {

// The "%f" text of `value`. Whole numbers below 2^53 have an exact integer form: digits, then
// ".000000", as "%f" writes them; only they skip printf, and for them `exact` is set.
std::string fixedText(double value, bool& exact) {
    constexpr double kExact = 9007199254740992.0;
    // NaN and infinity fail the range test and go to printf. So does 2.5, which differs from its
    // truncated value 2.
    exact = std::fabs(value) < kExact && value == std::trunc(value);
    if (!exact) return formatString("%f", value);
    char digits[32];
    char* end = digits + sizeof digits;
    char* p = end;
    unsigned long long whole = static_cast<unsigned long long>(std::fabs(value));
    // Digits are written backwards from the end of the buffer, lowest first, and the sign goes in
    // last. For -42, whole is 42: '2', '4', then '-' give "-42", and the text becomes
    // "-42.000000". The do-while writes one '0' when the value is zero.
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (std::signbit(value)) *--p = '-';  // "%f" keeps the sign of -0 too
    std::string text(p, static_cast<size_t>(end - p));
    text += ".000000";
    return text;
}

}  // namespace

String* String::createWithFixed(double value) {
    String* string = create(std::string());
    string->setFixed(value);
    return string;
}

void String::setFixed(double value) {
    bool exact = false;
    text_ = fixedText(value, exact);
    number_ = value;  // what strtod reads back from an exact text
    // A rounded text such as "0.333333" for 1/3 reads back as a different number, so it leaves the
    // cache unset and doubleValue parses the text instead.
    numberKnown_ = exact;
}

bool String::boolValue() const {
    // Compares characters, not a numeric value, so "0.0" counts as true.
    return !(text_.empty() || text_ == "0" || text_ == "false");
}

bool String::readsAsNumber(double* value) const {
    if (text_.empty()) return false;
    char* end = nullptr;
    // strtod sets errno only on a range error and never clears it, so an old ERANGE would
    // otherwise reject a good text.
    errno = 0;
    const double read = std::strtod(text_.c_str(), &end);
    // Parsing must stop exactly at the end of the text: "12px" stops after 2 of 4 characters and
    // is refused. On failure *value is left untouched.
    if (errno == ERANGE || end != text_.c_str() + text_.size()) return false;
    if (value) *value = read;
    return true;
}

bool String::readsAsInteger(long long* value) const {
    if (text_.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long read = std::strtoll(text_.c_str(), &end, 10);
    // "12.5" is refused because parsing stops at the dot, and 9223372036854775808 because it is
    // one past the 64-bit range.
    if (errno == ERANGE || end != text_.c_str() + text_.size()) return false;
    if (value) *value = read;
    return true;
}

bool String::readsAsBool(bool* value) const {
    const bool isTrue = text_ == "1" || text_ == "true";
    if (!isTrue && text_ != "0" && text_ != "false") return false;
    if (value) *value = isTrue;
    return true;
}

bool String::isEqual(const Ref* other) const {
    auto* s = dynamic_cast<const String*>(other);
    // The cast gives null for a null or non-String other, which then compares unequal.
    return s && s->text_ == text_;
}

String* String::lowercaseString() const {
    std::string out = text_;
    // tolower takes only unsigned char values or EOF; a plain char of 0x80 or above could arrive
    // negative.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return create(std::move(out));
}

String* String::uppercaseString() const {
    std::string out = text_;
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return create(std::move(out));
}

String* String::stringByReplacingOccurrencesOfString(std::string_view target, std::string_view replacement) const {
    // An empty target matches at every position without moving from forward, so the loop below
    // would never end.
    if (target.empty()) return create(text_);
    std::string out;
    size_t from = 0;
    // The search resumes behind each match in the source text, so inserted replacements are not
    // searched again. Replacing "aa" by "b" in "aaa" matches at 0, continues at 2 and gives "ba".
    for (size_t at; (at = text_.find(target, from)) != std::string::npos; from = at + target.size()) {
        out.append(text_, from, at - from);
        out.append(replacement);
    }
    out.append(text_, from, std::string::npos);
    return create(std::move(out));
}

namespace path {

std::string lastComponent(std::string_view p) {
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    const size_t slash = p.rfind('/');
    // After the trimming, a path of slashes alone is down to "/", which is returned whole rather
    // than as an empty name.
    if (slash == std::string_view::npos || p.size() == 1) return std::string(p);
    return std::string(p.substr(slash + 1));
}

std::string deletingLastComponent(std::string_view p) {
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    const size_t slash = p.rfind('/');
    if (slash == std::string_view::npos) return {};
    // The parent of "/a" is the root, which the general case would cut down to "".
    if (slash == 0) return "/";
    return std::string(p.substr(0, slash));
}

std::string extension(std::string_view p) {
    const std::string last = lastComponent(p);
    const size_t dot = last.rfind('.');
    // A leading dot marks a hidden file, so ".profile" has no extension. Only the last component
    // is searched, so the dot in "a.b/c" does not count either.
    if (dot == std::string::npos || dot == 0) return {};
    return last.substr(dot + 1);
}

std::string deletingExtension(std::string_view p) {
    const std::string ext = extension(p);
    // A name ending in a dot also has an empty extension, so it keeps its dot.
    if (ext.empty()) return std::string(p);
    return std::string(p.substr(0, p.size() - ext.size() - 1));
}

std::string appendingComponent(std::string_view p, std::string_view component) {
    // An empty base adds no slash, so a relative component stays relative.
    if (p.empty()) return std::string(component);
    std::string out(p);
    if (out.back() != '/') out += '/';
    while (!component.empty() && component.front() == '/') component.remove_prefix(1);
    out.append(component);
    return out;
}

}  // namespace path

String* String::lastPathComponent() const { return create(path::lastComponent(text_)); }
String* String::stringByDeletingLastPathComponent() const { return create(path::deletingLastComponent(text_)); }
String* String::pathExtension() const { return create(path::extension(text_)); }
String* String::stringByDeletingPathExtension() const { return create(path::deletingExtension(text_)); }
String* String::stringByAppendingPathComponent(std::string_view c) const { return create(path::appendingComponent(text_, c)); }

String* String::stringByAppendingPathExtension(std::string_view extension) const {
    std::string out = text_;
    out += '.';
    out.append(extension);
    return create(std::move(out));
}

}  // namespace zl
