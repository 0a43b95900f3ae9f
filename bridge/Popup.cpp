/*
 * Passes popup requests to the current platform bridge and routes the answer of an OK/Cancel popup
 * back to its delegate. The pending delegate is a single unowned pointer shared by the static
 * methods, so a second request replaces the first.
 */
#include "bridge/Popup.h"

#include "bridge/PlatformBridge.h"
#include "bridge/PlatformTrace.h"
#include "bridge/PopupDelegate.h"

namespace zl {

namespace {
PopupDelegate*& pending() {
    static PopupDelegate* delegate = nullptr;
    return delegate;
}
}  // namespace

void Popup::showPopupWithDelegate(const std::string& title, const std::string& message) {
    platform_trace::call("showPopup", title);
    PlatformBridge::current().showPopup(title, message);
}

void Popup::showOkCancelPopupWithDelegate(const std::string& title, const std::string& message, const std::string&,
                                          const std::string&, PopupDelegate* delegate) {
    // Stored before the platform is called, so an answer arriving during that call would already
    // find its delegate.
    pending() = delegate;
    platform_trace::call("showOkCancelPopup", title);
    PlatformBridge::current().showOkCancelPopup(title, message);
}

void Popup::answerPendingPopup(int button) {
    PopupDelegate* delegate = pending();
    pending() = nullptr;  // dropped before the call, so the delegate may open the next popup
    if (delegate) delegate->onPopupCallBack(button);
}

PopupDelegate* Popup::pendingDelegate() { return pending(); }

void Popup::cancelPendingDelegate(PopupDelegate* delegate) {
    if (pending() == delegate) pending() = nullptr;
}

}  // namespace zl
