/*
 * Looks up translations in a property list that is read on the first lookup and then shared by all
 * later ones through one static record. An absent or empty translation gives the caller's
 * fallback.
 */
#include "gui/QLBLocalizedString.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"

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
        // Set before the read, so a file that fails to load is not tried again at each lookup,
        // only after purge.
        t.loaded = true;
        const std::string file = formatString("dlc/Localization/Localizable-%s.plist", QLBLocalizedString::kLanguage);
        // A missing or broken file leaves every lookup to its fallback, said once by the reader.
        t.strings = Dictionary::createWithContentsOfRequiredFile(file, "Localization file");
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
    // Both fields must be reset: with `loaded` still true the null dictionary would stay and every
    // lookup would return its fallback.
    translations().loaded = false;
}

}  // namespace zl
