// The layouts' own JSON reader beside JsonCpp's default reader, which layout files were read
// with before it: both take a text or both refuse it, and what both take reads the same (kinds,
// texts, numbers and their spelling, members by name with the last of a name winning). A copy
// of the root reads the same too.
//
// One difference is left alone: after a comment behind a member's value, JsonCpp takes any
// token for the ',' ({"a":1 /**/ 2 "b":3} reads, so does a stray '/'), where ours asks for a
// ',' or '}': a text ours refuses right after a comment is not held against it.
#include <json/reader.h>
#include <json/value.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <set>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "gui/LayoutValue.h"

namespace {

using zl::LayoutValue;

LayoutValue::Kind kindOf(const Json::Value& value) {
    switch (value.type()) {
        case Json::intValue: return LayoutValue::Kind::Int;
        case Json::uintValue: return LayoutValue::Kind::UInt;
        case Json::realValue: return LayoutValue::Kind::Real;
        case Json::stringValue: return LayoutValue::Kind::String;
        case Json::booleanValue: return LayoutValue::Kind::Bool;
        case Json::arrayValue: return LayoutValue::Kind::Array;
        case Json::objectValue: return LayoutValue::Kind::Object;
        default: return LayoutValue::Kind::Null;
    }
}

bool readsTheSame(const Json::Value& theirs, const LayoutValue& ours) {
    if (kindOf(theirs) != ours.kind()) return false;
    if (ours.isString()) {
        const char* begin = nullptr;
        const char* end = nullptr;
        theirs.getString(&begin, &end);
        return std::string_view(begin, size_t(end - begin)) == ours.string();
    }
    if (ours.isNumber() || ours.isBool()) {
        // JsonCpp turns a whole number past 2^63 into a double by halves, which can land one unit
        // in the last place from the nearest double that ours gives; the spelling holds such a
        // number exactly.
        const bool exact = ours.kind() == LayoutValue::Kind::UInt;
        return (exact || theirs.asDouble() == ours.number()) && theirs.asString() == ours.spelling();
    }
    if (ours.isArray()) {
        if (theirs.size() != ours.size()) return false;
        for (Json::ArrayIndex i = 0; i < theirs.size(); ++i)
            if (!readsTheSame(theirs[i], ours[i])) return false;
        return true;
    }
    if (ours.isObject()) {
        std::set<std::string_view> names;
        for (const LayoutValue& member : ours) names.insert(member.key());
        if (names.size() != theirs.size()) return false;
        for (std::string_view name : names) {
            const Json::Value* found = theirs.find(name.data(), name.data() + name.size());
            if (!found || !readsTheSame(*found, *ours.find(name))) return false;
        }
    }
    return true;
}

// Where "line L, column C: ..." points in `text` (lines end at "\r\n", "\r" or "\n").
size_t offsetOf(const std::string& text, const std::string& problem) {
    int line = 0, column = 0;
    if (std::sscanf(problem.c_str(), "line %d, column %d", &line, &column) != 2) return std::string::npos;
    size_t at = 0;
    for (int l = 1; l < line && at < text.size(); ++at) {
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        if (text[at] == '\r' || text[at] == '\n') ++l;
    }
    return at + size_t(column - 1);
}

// Whether the problem stands right after a comment (white space between).
bool problemAfterAComment(const std::string& text, const std::string& problem) {
    size_t at = std::min(offsetOf(text, problem), text.size());
    while (at > 0 && std::strchr(" \t\r\n", text[at - 1])) --at;
    if (at >= 2 && text.compare(at - 2, 2, "*/") == 0) return true;
    const size_t lineStart = text.find_last_of("\r\n", at == 0 ? 0 : at - 1);
    return text.find("//", lineStart == std::string::npos ? 0 : lineStart) < at;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json::Value theirs;
    std::string theirProblem;
    bool theyRead = false;
    try {
        const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
        theyRead = reader->parse(text.data(), text.data() + text.size(), &theirs, &theirProblem);
    } catch (const std::exception&) {  // nesting deeper than its limit
    }
    zl::LayoutDocument ours;
    std::string problem;
    const bool weRead = ours.parse(text, problem);
    if (theyRead && !weRead && problemAfterAComment(text, problem)) return 0;
    zl::fuzz::require(theyRead == weRead, "one reader takes a text the other refuses");
    if (!weRead) return 0;
    zl::fuzz::require(readsTheSame(theirs, ours.root()), "the readers read a text differently");
    const zl::LayoutDocument copy = zl::LayoutDocument::copyOf(ours.root());
    ours = zl::LayoutDocument();
    zl::fuzz::require(readsTheSame(theirs, copy.root()), "a copy reads differently from its original");
    return 0;
}
