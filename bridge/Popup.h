// Popup: the platform's alert dialogs. At most one OK/Cancel popup waits for its answer at a
// time; its delegate is held until the answer arrives (nativeShowPopupDialog) and then dropped.
#pragma once

#include <string>

namespace zl {

class PopupDelegate;

/// Platform alerts (static operations).
class Popup {
public:
    /// An alert with one button; nothing comes back.
    static void showPopupWithDelegate(const std::string& title, const std::string& message);
    /// An OK/Cancel alert. The delegate (not owned) is stored first and called with the button
    /// pressed; the button texts stay on this side (the platform uses its own).
    static void showOkCancelPopupWithDelegate(const std::string& title, const std::string& message,
                                              const std::string& okText, const std::string& cancelText,
                                              PopupDelegate* delegate);
    /// Hands the answer to the pending delegate and drops it; nothing when none is pending.
    static void answerPendingPopup(int button);
    /// The delegate waiting for an answer, or null.
    static PopupDelegate* pendingDelegate();
    /// Forgets `delegate` if it is the pending one (a delegate going away before the answer).
    static void cancelPendingDelegate(PopupDelegate* delegate);
};

}  // namespace zl
