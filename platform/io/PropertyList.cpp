// The one place that calls libplist (2.2). Version 2.3 changed several of these signatures
// (plist_from_memory gained a format argument, the converters return error codes): keep every
// call here so that moving to it touches this file only.
#include "platform/io/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/base/String.h"

namespace zl {

namespace {

// Nesting deeper than this is refused on reading and cut on writing: it is never content, and
// the conversions recurse once per level.
constexpr size_t kMaxDepth = 256;

// Seconds from the Unix epoch to 2001-01-01, the epoch of property-list dates.
constexpr long long kPlistEpoch = 978307200;

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistHolder = std::unique_ptr<void, PlistDeleter>;

std::string base64(const uint8_t* data, size_t size) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        const uint32_t b0 = data[i];
        const uint32_t b1 = i + 1 < size ? data[i + 1] : 0;
        const uint32_t b2 = i + 2 < size ? data[i + 2] : 0;
        const uint32_t group = (b0 << 16) | (b1 << 8) | b2;
        out += alphabet[(group >> 18) & 63];
        out += alphabet[(group >> 12) & 63];
        out += i + 1 < size ? alphabet[(group >> 6) & 63] : '=';
        out += i + 2 < size ? alphabet[group & 63] : '=';
    }
    return out;
}

std::string shortestReal(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string isoDate(int32_t plistSeconds) {
    const time_t unixSeconds = static_cast<time_t>(plistSeconds + kPlistEpoch);
    struct tm utc {};
    gmtime_r(&unixSeconds, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

const char* kindName(plist_type type) {
    switch (type) {
        case PLIST_DICT: return "a dictionary";
        case PLIST_ARRAY: return "an array";
        case PLIST_STRING: return "a string";
        default: return "a single value";
    }
}

// Builds our object for `node`: a new object (count 1) or null with `problem` set.
Ref* toObject(plist_t node, size_t depth, std::string& problem) {
    if (depth > kMaxDepth) {
        problem = "nested too deeply";
        return nullptr;
    }
    switch (plist_get_node_type(node)) {
        case PLIST_DICT: {
            auto dictionary = RefPtr<Dictionary>::adopt(new Dictionary());
            plist_dict_iter iterator = nullptr;
            plist_dict_new_iter(node, &iterator);
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, iterator, &key, &value);
                if (!value) {
                    std::free(key);
                    break;
                }
                Ref* child = toObject(value, depth + 1, problem);
                if (child) {
                    dictionary->setObject(child, key ? key : "");
                    child->release();
                }
                std::free(key);
                if (!child) break;
            }
            std::free(iterator);
            if (!problem.empty()) return nullptr;
            dictionary->retain();
            return dictionary.get();
        }
        case PLIST_ARRAY: {
            auto array = RefPtr<Array>::adopt(new Array());
            const uint32_t count = plist_array_get_size(node);
            for (uint32_t i = 0; i < count; ++i) {
                Ref* child = toObject(plist_array_get_item(node, i), depth + 1, problem);
                if (!child) return nullptr;
                array->addObject(child);
                child->release();
            }
            array->retain();
            return array.get();
        }
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            return new String(text ? std::string(text, static_cast<size_t>(length)) : std::string());
        }
        case PLIST_UINT: {
            uint64_t value = 0;
            plist_get_uint_val(node, &value);
            return new String(std::to_string(static_cast<int64_t>(value)));
        }
        case PLIST_UID: {
            uint64_t value = 0;
            plist_get_uid_val(node, &value);
            return new String(std::to_string(value));
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return new String(shortestReal(value));
        }
        case PLIST_BOOLEAN: {
            uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return new String(value ? "1" : "0");
        }
        case PLIST_DATA: {
            uint64_t length = 0;
            const char* bytes = plist_get_data_ptr(node, &length);
            return new String(base64(reinterpret_cast<const uint8_t*>(bytes), bytes ? static_cast<size_t>(length) : 0));
        }
        case PLIST_DATE: {
            int32_t seconds = 0, microseconds = 0;
            plist_get_date_val(node, &seconds, &microseconds);
            return new String(isoDate(seconds));
        }
        default:
            problem = "holds a value of an unknown kind";
            return nullptr;
    }
}

// Builds libplist nodes from our objects, leaving out (with a log line each) what a file
// cannot hold: kinds other than texts and containers, a container inside itself, and nesting
// beyond kMaxDepth.
class NodeWriter {
public:
    explicit NodeWriter(const std::string& label) : label_(label) {}

    plist_t toNode(const Ref* object, const std::string& where) {
        if (auto* text = dynamic_cast<const String*>(object)) return plist_new_string(text->getCString());
        auto* dictionary = dynamic_cast<const Dictionary*>(object);
        auto* array = dynamic_cast<const Array*>(object);
        if (!dictionary && !array) return skip(where, "only texts, dictionaries and arrays can be written");
        if (std::find(open_.begin(), open_.end(), object) != open_.end()) return skip(where, "it holds itself");
        if (open_.size() >= kMaxDepth) return skip(where, "nested too deeply");
        open_.push_back(object);
        plist_t node = dictionary ? plist_new_dict() : plist_new_array();
        if (dictionary) {
            for (const auto& [key, value] : *dictionary)
                if (plist_t child = toNode(value.get(), where + "/" + key)) plist_dict_set_item(node, key.c_str(), child);
        } else {
            size_t index = 0;
            for (const RefPtr<Ref>& value : *array)
                if (plist_t child = toNode(value.get(), where + "/" + std::to_string(index++)))
                    plist_array_append_item(node, child);
        }
        open_.pop_back();
        return node;
    }

private:
    plist_t skip(const std::string& where, const char* why) {
        log("%s: left out %s: %s", label_.c_str(), where.c_str(), why);
        return nullptr;
    }

    const std::string& label_;
    std::vector<const Ref*> open_;  // the containers being written, outermost first
};

// The deepest nesting of <array> and <dict> in XML text. libplist's reader recurses once per
// level and overflows the stack on absurd depths, so those are refused before it runs. (A raw
// "<array" can only stand in a comment or CDATA; counting those too only errs on refusing.)
size_t xmlNestingDepth(std::string_view xml) {
    size_t depth = 0, deepest = 0;
    for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
        const std::string_view tag = xml.substr(at + 1, 7);  // enough for "/array" and "array/>"
        const bool closing = !tag.empty() && tag[0] == '/';
        const std::string_view name = closing ? tag.substr(1) : tag;
        const size_t length = name.substr(0, 5) == "array" ? 5 : name.substr(0, 4) == "dict" ? 4 : 0;
        if (length == 0) continue;
        if (closing) depth -= depth > 0 ? 1 : 0;
        else if (name.substr(length, 1) != "/") deepest = std::max(deepest, ++depth);  // "<array/>" is empty
    }
    return deepest;
}

// Parses bytes into a libplist tree, or null with `problem` set.
PlistHolder parseNodes(const void* data, size_t size, std::string& problem) {
    if (size == 0) {
        problem = "the file is empty";
        return nullptr;
    }
    if (size > std::numeric_limits<uint32_t>::max()) {
        problem = "too large for a property list";
        return nullptr;
    }
    plist_t root = nullptr;
    const char* bytes = static_cast<const char*>(data);
    const bool binary = plist_is_binary(bytes, static_cast<uint32_t>(size));
    if (!binary && xmlNestingDepth(std::string_view(bytes, size)) > kMaxDepth) {
        problem = "nested too deeply";
        return nullptr;
    }
    plist_from_memory(bytes, static_cast<uint32_t>(size), &root);
    if (!root) {
        problem = binary ? "damaged binary property list" : "not a valid property list";
    }
    return PlistHolder(root);
}

}  // namespace

Ref* PropertyList::parse(const void* data, size_t size, std::string* problem) {
    std::string why;
    PlistHolder root = parseNodes(data, size, why);
    Ref* object = root ? toObject(static_cast<plist_t>(root.get()), 0, why) : nullptr;
    if (problem) *problem = why;
    if (object) object->autorelease();
    return object;
}

Dictionary* PropertyList::dictionaryFromMemory(const void* data, size_t size, std::string* problem) {
    std::string why;
    PlistHolder root = parseNodes(data, size, why);
    Dictionary* result = nullptr;
    if (root) {
        const plist_type type = plist_get_node_type(static_cast<plist_t>(root.get()));
        if (type != PLIST_DICT) why = std::string("its root is ") + kindName(type) + ", not a dictionary";
        else result = static_cast<Dictionary*>(toObject(static_cast<plist_t>(root.get()), 0, why));
    }
    if (problem) *problem = why;
    if (result) result->autorelease();
    return result;
}

Array* PropertyList::arrayFromMemory(const void* data, size_t size, std::string* problem) {
    std::string why;
    PlistHolder root = parseNodes(data, size, why);
    Array* result = nullptr;
    if (root) {
        const plist_type type = plist_get_node_type(static_cast<plist_t>(root.get()));
        if (type != PLIST_ARRAY) why = std::string("its root is ") + kindName(type) + ", not an array";
        else result = static_cast<Array*>(toObject(static_cast<plist_t>(root.get()), 0, why));
    }
    if (problem) *problem = why;
    if (result) result->autorelease();
    return result;
}

std::string PropertyList::toXml(const Ref* root, const std::string& label) {
    NodeWriter writer(label);
    PlistHolder node(root ? writer.toNode(root, "the root") : nullptr);
    if (!node) {
        if (!root) log("%s: nothing to write", label.c_str());
        return {};
    }
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(static_cast<plist_t>(node.get()), &xml, &length);
    std::string out = xml ? std::string(xml, length) : std::string();
    if (xml) plist_to_xml_free(xml);
    return out;
}

std::string PropertyList::convertToBinary(const void* data, size_t size) {
    std::string ignored;
    PlistHolder root = parseNodes(data, size, ignored);
    if (!root) return {};
    char* binary = nullptr;
    uint32_t length = 0;
    plist_to_bin(static_cast<plist_t>(root.get()), &binary, &length);
    std::string out = binary ? std::string(binary, length) : std::string();
    if (binary) plist_to_bin_free(binary);
    return out;
}

}  // namespace zl
