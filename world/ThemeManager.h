// ThemeManager: keeps every built theme by SKU, the current theme, the fever (mega-mode)
// theme and the SKU of the theme that was current before the last switch. Every switch is
// announced with "QLB_CURRENT_THEME_WILL_CHANGE" and "QLB_CURRENT_THEME_CHANGED" ({ "theme" }).
#pragma once

#include <string>

#include "platform/base/Dictionary.h"
#include "platform/base/RefPtr.h"
#include "platform/base/String.h"
#include "world/Theme.h"

namespace zl {


/// The themes of the process (singleton).
class ThemeManager : public Ref {
public:
    /// The singleton, created with no themes (reseeding the 48-bit generator) on first use.
    static ThemeManager* sharedInstance();
    /// Forgets every theme and the current, fever and previous ones (tests).
    void purge();

    /// Stores `theme` under `sku`, replacing what was there.
    void registerTheme(const std::string& sku, Theme* theme);
    /// Initialises `theme` (owned by the caller, new, count 1) for `sku` and registers it;
    /// returns it autoreleased, or null (released) when it fails. Does not switch.
    Theme* buildTheme(const std::string& sku, Theme* theme);
    /// buildTheme, then switches to it.
    Theme* loadTheme(const std::string& sku, Theme* theme);
    /// Switches to the theme registered under `sku`; nothing when there is none.
    void activateTheme(const std::string& sku);
    /// Makes `theme` current, with the two notifications; nothing when it already is.
    void switchCurrentTheme(Theme* theme);
    /// Makes `theme` current, remembering the SKU of the one before.
    void setCurrentTheme(Theme* theme);

    Dictionary* getThemes() const { return themes_.get(); }
    Theme* getCurTheme() const { return current_.get(); }
    void setCurTheme(Theme* theme) { setCurrentTheme(theme); }
    Theme* getFeverTheme() const { return fever_.get(); }
    void setFeverTheme(Theme* theme) { fever_ = theme; }
    String* getPreviousThemeSku() const { return previousSku_.get(); }
    void setPreviousThemeSku(String* sku) { previousSku_ = sku; }
    /// The registered theme of `sku`, or null.
    Theme* themeForSku(const std::string& sku) const;

private:
    ThemeManager();
    ~ThemeManager() override;
    RefPtr<Dictionary> themes_;
    RefPtr<Theme> current_;
    RefPtr<Theme> fever_;
    RefPtr<String> previousSku_;
};

}  // namespace zl
