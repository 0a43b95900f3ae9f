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

// `text` with zero characters shown as "\0", for log lines.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\0' ? std::string("\\0") : std::string(1, c);
    return out;
}

// Builds libplist nodes from our objects, leaving out (with a log line each) what a file
// cannot hold: kinds other than texts and containers, a container inside itself, and nesting
// beyond kMaxDepth.
class NodeWriter {
public:
    explicit NodeWriter(const std::string& label) : label_(label) {}

    plist_t toNode(const Ref* object, const std::string& where) {
        if (auto* text = dynamic_cast<const String*>(object)) {
            // libplist takes C strings: a zero character would silently cut the text short.
            if (text->text().find('\0') != std::string::npos) return skip(where, "the text holds a zero character");
            return plist_new_string(text->getCString());
        }
        auto* dictionary = dynamic_cast<const Dictionary*>(object);
        auto* array = dynamic_cast<const Array*>(object);
        if (!dictionary && !array) return skip(where, "only texts, dictionaries and arrays can be written");
        if (std::find(open_.begin(), open_.end(), object) != open_.end()) return skip(where, "it holds itself");
        if (open_.size() >= kMaxDepth) return skip(where, "nested too deeply");
        open_.push_back(object);
        plist_t node = dictionary ? plist_new_dict() : plist_new_array();
        if (dictionary) {
            for (const auto& [key, value] : *dictionary) {
                if (key.find('\0') != std::string::npos) {
                    skip(where + "/" + printable(key), "the key holds a zero character");
                    continue;
                }
                if (plist_t child = toNode(value.get(), where + "/" + key)) plist_dict_set_item(node, key.c_str(), child);
            }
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

// Reads the big-endian unsigned number of `width` bytes at `at`.
uint64_t readBigEndian(const uint8_t* at, size_t width) {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) value = value << 8 | at[i];
    return value;
}

// Checks the dictionary keys of a binary property list before libplist sees them: libplist 2.2
// asserts (and so aborts the process) when a key holds a zero character, which a UTF-16 or
// ASCII string object can. Walks the trailer, the offset table and every dictionary object;
// "" when the keys are safe, else why the file is refused. Damage found on the way refuses the
// file too, since libplist would not read it either.
std::string checkBinaryKeys(const uint8_t* bytes, size_t size) {
    constexpr size_t kHeader = 8, kTrailer = 32;
    if (size < kHeader + kTrailer) return "damaged binary property list";
    const uint8_t* trailer = bytes + size - kTrailer;
    const size_t offsetWidth = trailer[6], refWidth = trailer[7];
    const uint64_t objects = readBigEndian(trailer + 8, 8), table = readBigEndian(trailer + 24, 8);
    const size_t end = size - kTrailer;  // objects and the offset table lie before the trailer
    if (offsetWidth < 1 || offsetWidth > 8 || refWidth < 1 || refWidth > 8 || table > end ||
        objects > (end - table) / offsetWidth)
        return "damaged binary property list";
    auto offsetOf = [&](uint64_t index) { return readBigEndian(bytes + table + index * offsetWidth, offsetWidth); };
    // The count after an object's marker: its low nibble, or an integer object when that is 15.
    auto countAt = [&](uint64_t& at, uint64_t& count) {
        count = bytes[at] & 0x0F;
        ++at;
        if (count != 0x0F) return true;
        if (at >= end || (bytes[at] & 0xF0) != 0x10) return false;
        const size_t width = size_t(1) << (bytes[at] & 0x0F);
        if (width > 8 || at + 1 + width > end) return false;
        count = readBigEndian(bytes + at + 1, width);
        at += 1 + width;
        return true;
    };
    for (uint64_t i = 0; i < objects; ++i) {
        uint64_t at = offsetOf(i), count = 0;
        if (at < kHeader || at >= end) return "damaged binary property list";
        if ((bytes[at] & 0xF0) != 0xD0) continue;  // only dictionaries have keys
        if (!countAt(at, count) || count > (end - at) / refWidth) return "damaged binary property list";
        for (uint64_t k = 0; k < count; ++k) {
            const uint64_t key = readBigEndian(bytes + at + k * refWidth, refWidth);
            if (key >= objects) return "damaged binary property list";
            uint64_t text = offsetOf(key), length = 0;
            if (text < kHeader || text >= end) return "damaged binary property list";
            const uint8_t kind = bytes[text] & 0xF0;
            if (kind != 0x50 && kind != 0x60) continue;  // libplist refuses other key kinds itself
            if (!countAt(text, length)) return "damaged binary property list";
            const uint64_t unit = kind == 0x60 ? 2 : 1;
            if (length > (end - text) / unit) return "damaged binary property list";
            for (uint64_t c = 0; c < length; ++c) {
                const uint8_t* character = bytes + text + c * unit;
                if (character[0] == 0 && (unit == 1 || character[1] == 0))
                    return "a dictionary key holds a zero character";
            }
        }
    }
    return {};
}

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const uint8_t lead = uint8_t(text[i]);
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const uint8_t next = uint8_t(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

// Whether every text and key below `node` is UTF-8, which libplist's binary writer needs (it
// cuts other texts short when it turns them into UTF-16).
bool allTextIsUtf8(plist_t node, size_t depth = 0) {
    if (depth > kMaxDepth) return false;
    switch (plist_get_node_type(node)) {
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            return !text || isUtf8(std::string_view(text, size_t(length)));
        }
        case PLIST_ARRAY:
            for (uint32_t i = 0; i < plist_array_get_size(node); ++i)
                if (!allTextIsUtf8(plist_array_get_item(node, i), depth + 1)) return false;
            return true;
        case PLIST_DICT: {
            plist_dict_iter iterator = nullptr;
            plist_dict_new_iter(node, &iterator);
            bool good = true;
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, iterator, &key, &value);
                if (value) good = good && (!key || isUtf8(key)) && allTextIsUtf8(value, depth + 1);
                std::free(key);
                if (!value) break;
            }
            std::free(iterator);
            return good;
        }
        default:
            return true;
    }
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
    if (binary) problem = checkBinaryKeys(reinterpret_cast<const uint8_t*>(bytes), size);
    if (!problem.empty()) return nullptr;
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

PropertyList::XmlBuilder PropertyList::xmlBuilder(const Ref* root, const std::string& label) {
    NodeWriter writer(label);
    // Shared, so that the builder can be copied; the tree is freed with its last copy, on
    // whichever thread that is (libplist nodes hold no engine objects).
    std::shared_ptr<void> node(root ? writer.toNode(root, "the root") : nullptr, PlistDeleter());
    if (!node) {
        if (!root) log("%s: nothing to write", label.c_str());
        return {};
    }
    return [node] {
        char* xml = nullptr;
        uint32_t length = 0;
        plist_to_xml(static_cast<plist_t>(node.get()), &xml, &length);
        std::string out = xml ? std::string(xml, length) : std::string();
        if (xml) plist_to_xml_free(xml);
        return out;
    };
}

std::string PropertyList::toXml(const Ref* root, const std::string& label) {
    const XmlBuilder build = xmlBuilder(root, label);
    return build ? build() : std::string();
}

std::string PropertyList::convertToBinary(const void* data, size_t size) {
    std::string ignored;
    PlistHolder root = parseNodes(data, size, ignored);
    if (!root) return {};
    if (!allTextIsUtf8(static_cast<plist_t>(root.get()))) {
        log("Property list not converted to binary: it holds text that is not UTF-8");
        return {};
    }
    char* binary = nullptr;
    uint32_t length = 0;
    plist_to_bin(static_cast<plist_t>(root.get()), &binary, &length);
    std::string out = binary ? std::string(binary, length) : std::string();
    if (binary) plist_to_bin_free(binary);
    return out;
}

}  // namespace zl
