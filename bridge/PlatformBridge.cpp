/*
 * Keeps the one installed bridge and makes it known to the application frame and the store.
 * Installing sets all three together, and the first use of current() installs the desktop side if
 * nothing else was. The generic calls and the message box are traced here and then handed to the
 * implementation's protected methods, so an implementation need not trace them itself.
 */
#include "bridge/PlatformBridge.h"

#include "bridge/Analytics.h"
#include "bridge/GoogleManager.h"
#include "bridge/PlatformTrace.h"
#include "bridge/Purchase.h"
#include "bridge/desktop/DesktopPlatformSide.h"
#include "goods/StorePlatform.h"

namespace zl {

namespace {

/// The store's view of the platform side: every call goes through the bridge classes, so it
/// is traced like any other.
class BridgeStorePlatform final : public StorePlatform {
public:
    // Holds no bridge pointer of its own, so one adapter serves across installs.
    void purchaseSku(const std::string& productId) override { Purchase::onPurchase(productId); }
    std::optional<std::string> priceForSku(const std::string& productId) override {
        return Purchase::getPriceByPurchaseId(productId);
    }
    bool isGooglePlayServicesAvailable() override { return GoogleManager::isGooglePlayServicesAvailable(); }
    bool purchaseAvailable() override { return GoogleManager::purchaseAvailable(); }
    void trackRevenueEventAll(const std::string& productId) override { Analytics::trackRevenueEventAll(productId); }
};

// Returns a reference to the pointer so that install can assign through it. As a local static it
// is ready even if first used during static initialisation.
PlatformBridge*& installedBridge() {
    static PlatformBridge* bridge = nullptr;
    return bridge;
}

PlatformBridge& desktopSide() {
    static DesktopPlatformSide* side = new DesktopPlatformSide();  // never destroyed
    return *side;
}

}  // namespace

void PlatformBridge::install(PlatformBridge* bridge) {
    static BridgeStorePlatform store;
    // Set before the two installs below, so a call to current() from here on finds a bridge
    // instead of installing again.
    installedBridge() = bridge ? bridge : &desktopSide();
    PlatformSide::install(installedBridge());
    StorePlatform::install(&store);
}

bool PlatformBridge::callStaticVoidMethod(const std::string& className, const std::string& method,
                                          const std::string& signature) {
    // Only the method name is recorded, not the class or signature.
    platform_trace::call(method.c_str());
    return invokeStaticVoid(className, method, signature);
}

bool PlatformBridge::callStaticBooleanMethod(const std::string& className, const std::string& method,
                                             const std::string& signature, bool& result) {
    platform_trace::call(method.c_str());
    return invokeStaticBoolean(className, method, signature, result);
}

void PlatformBridge::showMessageBox(const std::string& title, const std::string& message) {
    // Recorded under the name showPopup, with the title but not the message.
    platform_trace::call("showPopup", title);
    showAlert(title, message);
}

PlatformBridge& PlatformBridge::current() {
    if (!installedBridge()) install(nullptr);
    return *installedBridge();
}

}  // namespace zl
