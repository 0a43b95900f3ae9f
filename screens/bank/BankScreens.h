// The bank and the buy-currency dialog, both pushed over the screen that opens them and
// made anew each time.
//   BankLayer         gems, coins and the coin doubler for real money, and a free-coins video
//   BuyCurrencyLayer  "not enough coins/gems": leads to the bank
#pragma once

#include <string>

#include "goods/VGSInAppPurchase.h"
#include "gui/ObjFromName.h"
#include "platform/base/RefPtr.h"
#include "screens/side/LayoutScene.h"

namespace zl {

class BankScrollView;
class VGSInAppPurchase;

/// Writes the wallet's coins and gems into the labels "total-coins" and "total-gems" of a
/// screen, now and on every "QLBCurrencyModified" while the screen is shown (call on enter).
void showCurrencyTotals(LayoutScene& screen);
void refreshCurrencyTotals(LayoutScene& screen);

/// The bank screen ("gui-bank.json", "gui-bank-pad.json" on wide screens).
class BankLayer : public LayoutScene {
public:
    ZL_REGISTRABLE_CLASS(BankLayer)
    static BankLayer* create();
    /// Pushes a new bank over the running scene.
    static void push();

    bool init() override;
    void onEnter() override;
    const char* screenName() const override { return "BankLayer"; }
    void QLBGUIFinishedLoadingLayoutNamed(const std::string& layoutName, QLBGUILayout* layout) override;
    BankScrollView* getList() const;

protected:
    void onButton(const std::string& buttonName, Ref* button) override;
};

/// The not-enough-currency dialog ("widget-store-notenoughcurrency.json") for the catalog
/// product of the missing currency.
class BuyCurrencyLayer : public LayoutScene {
public:
    ZL_REGISTRABLE_CLASS(BuyCurrencyLayer)
    static BuyCurrencyLayer* create();
    /// Pushes the dialog for the catalog product whose item is `currencyIdentifier` (nothing
    /// when the catalog has none).
    static void pushForCurrency(const std::string& currencyIdentifier);

    bool init() override;
    void setProduct(VGSInAppPurchase* product);
    VGSInAppPurchase* getProduct() const { return product_.get(); }
    void onEnter() override;
    void redraw();
    const char* screenName() const override { return "BuyCurrencyLayer"; }

protected:
    void onButton(const std::string& buttonName, Ref* button) override;

private:
    void loadPicture();
    RefPtr<VGSInAppPurchase> product_;
    bool pictureLoaded_ = false;
};

}  // namespace zl
