// ScreenLayoutDelegate: the answers every screen gives the layout loader: assets come from the
// "com.fernwick.zorblift2.gui" payload, a layout is laid out at the window's size, and a label
// shows the localized string of its id (falling back to the label's name, or to nothing, as
// the screen chooses).
#pragma once

#include <string>

#include "hud/GuiLayoutDelegate.h"

namespace zl {

/// The usual layout delegate answers of a screen.
class ScreenLayoutDelegate : public GuiLayoutDelegate {
public:
    std::string QLBGUIProvideCaptionForLabelNamed(const std::string& labelName, const std::string& labelId,
                                                  const std::string& layoutName) override;

protected:
    /// Whether a label without a localized string shows its name (true) or nothing.
    bool captionFallsBackToName_ = false;
};

/// The "buttonName" of a "QLBBounceButtonClicked" notification's dictionary ("" for none).
std::string clickedButtonName(const class Ref* notification);

}  // namespace zl
