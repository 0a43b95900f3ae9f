// BankItemInfo: what one bank row sells: the platform product, its title and price, its kind
// ("Gems", "Coins" or "IAP"), its description and the directory of its picture.
#pragma once

#include <string>

#include "platform/base/Ref.h"

namespace zl {

/// One bank row's record.
class BankItemInfo : public Ref {
public:
    void setInfo(const std::string& identifier, const std::string& title, const std::string& price,
                 const std::string& category, const std::string& description, const std::string& imageDirectory) {
        identifier_ = identifier, title_ = title, price_ = price;
        category_ = category, description_ = description, imageDirectory_ = imageDirectory;
    }
    /// A new autoreleased record with the same fields.
    BankItemInfo* getItem() const {
        auto* copy = new BankItemInfo();
        copy->setInfo(identifier_, title_, price_, category_, description_, imageDirectory_);
        copy->autorelease();
        return copy;
    }
    /// The row picture's file: "<image directory>/<identifier>.png".
    std::string picturePath() const { return imageDirectory_ + "/" + identifier_ + ".png"; }

    const std::string& getIdentifier() const { return identifier_; }
    const std::string& getTitle() const { return title_; }
    const std::string& getPrice() const { return price_; }
    const std::string& getCategory() const { return category_; }
    const std::string& getDescription() const { return description_; }
    const std::string& getImageDirectory() const { return imageDirectory_; }

private:
    std::string identifier_, title_, price_, category_, description_, imageDirectory_;
};

}  // namespace zl
