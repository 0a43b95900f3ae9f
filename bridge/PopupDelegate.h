// PopupDelegate: hears which button of an OK/Cancel popup the player pressed.
#pragma once

namespace zl {

/// Receives the answer of a popup.
class PopupDelegate {
public:
    virtual ~PopupDelegate() = default;
    /// `button` is the index of the pressed button (1 = OK).
    virtual void onPopupCallBack(int button) = 0;
};

}  // namespace zl
