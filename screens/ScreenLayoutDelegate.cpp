/*
 * Supplies the localized captions of a screen's labels and reads the button name out of a click
 * notification.
 */
#include "screens/ScreenLayoutDelegate.h"

#include "gui/QLBLocalizedString.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"

namespace zl {

std::string ScreenLayoutDelegate::QLBGUIProvideCaptionForLabelNamed(const std::string& labelName,
                                                                    const std::string& labelId, const std::string&) {
    return QLBLocalizedString::localizedStringForKey(labelId, captionFallsBackToName_ ? labelName : std::string());
}

// A null object, one that is no dictionary, or a missing name gives "", so callers can compare the
// result directly.
std::string clickedButtonName(const Ref* notification) {
    const auto* info = dynamic_cast<const Dictionary*>(notification);
    const String* name = info ? info->objectForKeyAs<String>("buttonName") : nullptr;
    return name ? name->text() : std::string();
}

}  // namespace zl
