/*
 * Keeps themes by SKU and switches the current one, posting a notification before and after the
 * change. loadTheme initialises, registers and switches to a theme, while activateTheme switches
 * to one that is already registered and ignores an unknown SKU.
 */
#include "world/ThemeManager.h"

#include "platform/base/Clock.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Random48.h"
#include "platform/base/String.h"
#include "platform/base/Trace.h"
#include "platform/events/NotificationHub.h"
#include "world/Theme.h"

namespace zl {

ThemeManager* ThemeManager::sharedInstance() {
    static ThemeManager* manager = new ThemeManager();  // lives for the process
    return manager;
}

ThemeManager::ThemeManager() : themes_(RefPtr<Dictionary>::adopt(new Dictionary())) {
    // Seeds the shared generator, so numbers drawn before the first sharedInstance() call do not
    // come from this seed.
    Random48::shared().srand48(Clock::shared().timeSeed());
    Random48::shared().lrand48();
}

ThemeManager::~ThemeManager() = default;

// Drops the current theme without hide() and without notifications.
void ThemeManager::purge() {
    themes_->removeAllObjects();
    current_.reset();
    fever_.reset();
    previousSku_.reset();
}

void ThemeManager::registerTheme(const std::string& sku, Theme* theme) {
    if (theme) themes_->setObject(theme, sku);
}

// Takes over the caller's reference: it is released when init fails and autoreleased on success,
// so the caller must not release the theme.
Theme* ThemeManager::buildTheme(const std::string& sku, Theme* theme) {
    if (!theme) return nullptr;
    if (!theme->initWithSku(sku)) {
        theme->release();
        return nullptr;
    }
    registerTheme(sku, theme);
    theme->autorelease();
    return theme;
}

Theme* ThemeManager::loadTheme(const std::string& sku, Theme* theme) {
    Theme* built = buildTheme(sku, theme);
    if (built) switchCurrentTheme(built);
    return built;
}

void ThemeManager::activateTheme(const std::string& sku) {
    if (Theme* theme = themeForSku(sku)) switchCurrentTheme(theme);
}

Theme* ThemeManager::themeForSku(const std::string& sku) const { return themes_->objectForKeyAs<Theme>(sku); }

void ThemeManager::switchCurrentTheme(Theme* theme) {
    if (theme == current_.get()) return;
    // Listeners and hide() may drop the last other reference to the theme, for example through
    // purge(); this one keeps it alive until the switch is done.
    RefPtr<Theme> keep(theme);
    NotificationHub& hub = NotificationHub::shared();
    if (current_) {
        RefPtr<Dictionary> info = RefPtr<Dictionary>::adopt(new Dictionary());
        info->setObject(theme, "theme");
        hub.postNotification("QLB_CURRENT_THEME_WILL_CHANGE", info.get());
        current_->hide();
    } else {
        // With no theme to leave, the notification carries no dictionary, so listeners must allow
        // for that.
        hub.postNotification("QLB_CURRENT_THEME_WILL_CHANGE");
    }
    // Placed between the two notifications: listeners to the first still find the old theme as
    // current, listeners to the second the new one.
    setCurrentTheme(theme);
    Trace::shared().record("theme", {{"sku", theme->getSku()}});
    RefPtr<Dictionary> info = RefPtr<Dictionary>::adopt(new Dictionary());
    info->setObject(current_.get(), "theme");
    hub.postNotification("QLB_CURRENT_THEME_CHANGED", info.get());
}

void ThemeManager::setCurrentTheme(Theme* theme) {
    if (current_) {
        // Must run before current_ is replaced. An existing String is rewritten in place, so
        // holders of that object see the new SKU.
        if (previousSku_) {
            previousSku_->setText(current_->getSku());
        } else {
            previousSku_ = RefPtr<String>::adopt(new String(current_->getSku()));
        }
    }
    current_ = theme;
}

}  // namespace zl
