// Property lists, XML and binary, through the reader the game uses for every content and save
// file; whatever reads is written back as XML and must read back the same (the save path), and
// converted to the binary form, which must read too.
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/PropertyList.h"

namespace {

// Whether a text or key below `object` holds a zero character: those are left out on writing.
bool holdsZero(const zl::Ref* object) {
    if (auto* text = dynamic_cast<const zl::String*>(object)) return text->text().find('\0') != std::string::npos;
    if (auto* array = dynamic_cast<const zl::Array*>(object)) {
        for (const auto& item : *array)
            if (holdsZero(item.get())) return true;
        return false;
    }
    if (auto* dictionary = dynamic_cast<const zl::Dictionary*>(object)) {
        for (const auto& [key, value] : *dictionary)
            if (key.find('\0') != std::string::npos || holdsZero(value.get())) return true;
    }
    return false;
}

bool same(const zl::Ref* a, const zl::Ref* b) {
    if (auto* text = dynamic_cast<const zl::String*>(a)) {
        auto* other = dynamic_cast<const zl::String*>(b);
        return other && other->text() == text->text();
    }
    if (auto* array = dynamic_cast<const zl::Array*>(a)) {
        auto* other = dynamic_cast<const zl::Array*>(b);
        if (!other || other->count() != array->count()) return false;
        for (size_t i = 0; i < array->count(); ++i)
            if (!same(array->objectAtIndex(i), other->objectAtIndex(i))) return false;
        return true;
    }
    auto* dictionary = dynamic_cast<const zl::Dictionary*>(a);
    auto* other = dynamic_cast<const zl::Dictionary*>(b);
    if (!dictionary || !other || dictionary->allKeys() != other->allKeys()) return false;
    for (const auto& [key, value] : *dictionary)
        if (!same(value.get(), other->objectForKey(key))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zl::fuzz::setUp();
    zl::Ref* root = zl::PropertyList::parse(data, size);
    if (root && !holdsZero(root)) {
        const std::string xml = zl::PropertyList::toXml(root, "fuzz");
        zl::Ref* back = zl::PropertyList::parse(xml.data(), xml.size());
        // An empty dictionary or array is a valid root: only a missing one is a loss.
        zl::fuzz::require(back != nullptr, "written XML does not read back");
        zl::fuzz::require(same(root, back), "written XML reads back different");
        const std::string binary = zl::PropertyList::convertToBinary(xml.data(), xml.size());
        if (!binary.empty()) zl::fuzz::require(zl::PropertyList::parse(binary.data(), binary.size()) != nullptr,
                                               "the binary form does not read back");
    }
    zl::fuzz::endInput();
    return 0;
}
