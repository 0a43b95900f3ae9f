#include "gui/QLBLocalizedString.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"

namespace zl {

namespace {

struct Translations {
    RefPtr<Dictionary> strings;
    bool loaded = false;
};

Translations& translations() {
    static Translations t;
    return t;
}

Dictionary* loadedStrings() {
    Translations& t = translations();
    if (!t.loaded) {
        t.loaded = true;
        const std::string file = formatString("dlc/Localization/Localizable-%s.plist", QLBLocalizedString::kLanguage);
        FileSystem& files = FileSystem::shared();
        const std::string path = files.fullPathForFilename(file);
        // A missing file leaves every lookup to its fallback; a broken one is logged by the reader.
        t.strings = files.isFileExist(path) ? Dictionary::createWithContentsOfFile(path) : nullptr;
    }
    return t.strings.get();
}

}  // namespace

std::string QLBLocalizedString::localizedStringForKey(const std::string& key, const std::string& fallback) {
    Dictionary* strings = loadedStrings();
    const String* translation = strings ? strings->valueForKey(key) : nullptr;
    if (!translation || translation->isEmpty()) return fallback;
    return translation->text();
}

void QLBLocalizedString::purge() {
    translations().strings = nullptr;
    translations().loaded = false;
}

}  // namespace zl
