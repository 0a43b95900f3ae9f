// MenuLayer: a menu layer that passes menu commands on to its delegate (the scene that owns
// it) and can be shown and hidden as a whole.
#pragma once

#include "app/MenuDelegate.h"
#include "app/QLBLayer.h"

namespace zl {

/// A layer with a menu delegate and a shown flag.
class MenuLayer : public QLBLayer, public MenuDelegate {
public:
    /// The scale of a hidden layer (not 0, so that its children keep their geometry).
    static constexpr float kHiddenScale = 0.00001f;

    ~MenuLayer() override { hideLayer(); }

    /// The scene that answers this layer's commands (not retained: it owns the layer).
    void setMenuDelegate(MenuDelegate* delegate) { menuDelegate_ = delegate; }
    MenuDelegate* getMenuDelegate() const { return menuDelegate_; }
    /// Visible, full size.
    void showLayer();
    /// Invisible and shrunk away.
    void hideLayer();
    bool isShown() const { return shown_; }

protected:
    MenuDelegate* menuDelegate_ = nullptr;
    bool shown_ = false;
};

}  // namespace zl
