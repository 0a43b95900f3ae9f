// QLBLocalizedString: the translated texts screens put into labels. The translations are one
// property list, "dlc/Localization/Localizable-en.plist" (always English), read through the
// FileSystem on first use and kept for the rest of the process.
#pragma once

#include <string>

namespace zl {

/// Translations by key (no instances).
class QLBLocalizedString {
public:
    /// The language code of the translations read.
    static constexpr char kLanguage[] = "en";

    /// The translation stored under `key`; `fallback` when the key is missing or its
    /// translation is empty.
    static std::string localizedStringForKey(const std::string& key, const std::string& fallback);
    /// Forgets the translations read, so that the next lookup reads the file again (after the
    /// content search changed).
    static void purge();
};

}  // namespace zl
