// PackItemLayout: the adventure-kit row of the store's boosts list: what the kit grants and
// its platform price; its buy button asks the platform store for the kit.
#pragma once

#include "goods/VGSInAppPurchase.h"
#include "gui/ObjFromName.h"
#include "gui/QLBGUILayout.h"
#include "platform/base/RefPtr.h"

namespace zl {

class VGSInAppPurchase;

/// The item-pack row.
class PackItemLayout : public QLBGUILayout {
public:
    ZL_REGISTRABLE_CLASS(PackItemLayout)
    static constexpr char kKitProduct[] = "com.wexo1.zorblift2.adventurekit";

    void setBoost(VGSInAppPurchase* product);
    VGSInAppPurchase* getBoost() const { return product_.get(); }
    void redraw();
    /// A click anywhere: the row's "buybutton" buys the kit.
    void onClick(const std::string& buttonName, Ref* button);

    void onEnter() override;
    void onExit() override;

protected:
    QLBGUILayout* newLayoutOfSameKind() const override { return new PackItemLayout(); }

private:
    RefPtr<VGSInAppPurchase> product_;
};

}  // namespace zl
