// VGSInventory: what the player owns, a count per item and an amount per currency, kept in
// "inv0.plist" in the writable directory with every key and value obscured, and saved whole
// after every change by the background SaveWriter. It is the only store of owned goods.
//
// Persistence loses nothing: the file is replaced atomically with the previous good copy kept;
// a file that does not read is moved aside and the good copy used; a new default inventory is
// made only when neither reads (or on the very first start).
//
// Every change is traced (kind "inventory": identifier, new amount, and whether it is the
// wallet). Main thread only.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"

namespace zl {

class Array;
class VGSInAppPurchase;
class VGSInventoryData;

/// The player's items and wallet (singleton; all operations are static).
class VGSInventory : public Ref {
public:
    /// The file's name in the writable directory.
    static constexpr char kFileName[] = "inv0.plist";

    /// Creates the singleton and reads the file, unless that was done already.
    static void initializeInventory();
    /// The singleton, or null before initializeInventory.
    static VGSInventory* instance();
    /// Drops the singleton without writing anything (tests; a new writable directory). The
    /// next operation or initializeInventory reads the file again.
    static void releaseInventory();

    /// The amount of a currency held; 0 when none.
    static int amountOfCurrency(const std::string& currencyIdentifier);
    /// The count of an item owned; 0 when none.
    static int numberOfItem(const std::string& itemIdentifier);
    /// False only for a unique deliverable the player already owns.
    static bool canHaveMore(const std::string& itemIdentifier);
    /// New Arrays of the plain identifiers owned / held, in the order they were first stored.
    static Array* itemsInInventory();
    static Array* currenciesInInventory();

    /// Adds `delta` to a currency (a result below 1 removes it), then writes the file.
    static void modifyCurrency(const std::string& currencyIdentifier, int delta);
    /// Adds `delta` to an item, then writes the file. An owned nonconsumable product's item and
    /// a currency deliverable are left alone; a unique item is held at most once; a result
    /// below 1 removes the item.
    static void modifyGameItem(const std::string& itemIdentifier, int delta);
    /// Applies one bought product without writing the file (the caller writes it).
    static void applyInAppPurchase(VGSInAppPurchase* product);

    /// serializeToDisk, then serializeToCloud.
    static void storeInventory();
    /// Hands "inv0.plist" to the background SaveWriter (written atomically, keeping the previous
    /// good copy). False when it could not be built; a failed write is reported by the writer,
    /// the inventory in memory stays the truth and the writer tries again.
    static bool serializeToDisk();
    /// Reads "inv0.plist" into the singleton (see the header comment for what a damaged or
    /// missing file leads to).
    static void deserializeFromDisk();
    /// Gives a new player the default character, 500 coins and 5 gems, then writes the file.
    static void defaultInventory();
    /// Empties everything, gives the default inventory and reads it back.
    static void resetInventory();
    /// The platform side may hand over a cloud copy: accepted and ignored.
    static void deserializeFromCloud(bool found, const char* first, const char* second);
    /// Cloud saving: nothing.
    static void serializeToCloud();

    /// The full path of the file in the current writable directory.
    static std::string filePath();

    VGSInventoryData* getData() const { return data_.get(); }
    void setData(VGSInventoryData* data);

private:
    VGSInventory();
    static VGSInventory& ensure();
    static int changeCurrency(const std::string& currencyIdentifier, int delta);
    static void changeItem(const std::string& itemIdentifier, int delta);

    RefPtr<VGSInventoryData> data_;
};

}  // namespace zl
