// BankItemLayout: one bank row (gems, coins or the coin doubler), a copy of the bank's row
// template. Its buy button asks the platform store for the row's product; the result arrives
// as "BankPurchaseSucceed" / "BankPurchaseFailed".
//
// Every click on the screen counts on every row; a row's second click in a row is dropped
// (the counter goes back to 0) until a purchase result clears the counter, so a double tap
// never asks the platform twice.
#pragma once

#include <string>

#include "gui/ObjFromName.h"
#include "gui/QLBGUILayout.h"
#include "platform/base/RefPtr.h"
#include "screens/bank/BankItemInfo.h"

namespace zl {

/// One bank row.
class BankItemLayout : public QLBGUILayout {
public:
    ZL_REGISTRABLE_CLASS(BankItemLayout)
    /// Delay (seconds) before a bought row clears its clicks and refreshes the totals.
    static constexpr float kResultDelay = 0.1f;

    /// A new row copied from `templateRow`, its nodes looked up in the copy.
    static BankItemLayout* copyOf(const BankItemLayout* templateRow, QLBGUILoadLayoutDelegate* delegate);
    /// Looks up the named nodes (after loading or copying); moves the title 5 points down.
    void lookUpNodes(bool fromFile);

    void setItem(BankItemInfo* record);
    BankItemInfo* getItem() const { return record_.get(); }
    int getClickCounter() const { return clicks_; }
    /// The coin doubler is owned (exactly one in the inventory).
    static bool coinDoublerOwned();

    /// Counts a click on the screen and, unless it is dropped, handles it (the row's own buy
    /// button buys). True when the click bought.
    bool onClick(Ref* button);
    void updateUi();

    void onEnter() override;
    void onExit() override;

protected:
    QLBGUILayout* newLayoutOfSameKind() const override { return new BankItemLayout(); }

private:
    void buy();
    void onPurchaseResult(bool success);
    void loadPicture();

    RefPtr<BankItemInfo> record_;
    int clicks_ = 0;
    bool asked_ = false;  // this row asked the platform and awaits its answer
    bool pictureLoaded_ = false;
};

/// The custom usage event of a bank purchase (0 for none).
int bankPurchaseEvent(const std::string& productId);

}  // namespace zl
