// SettingsManager: every small persistent value of the game, typed, over the platform's
// KeyValueStore. Keys and values are stored obscured (XORM with the obscuring key, then
// Base64); every write is handed at once to the background SaveWriter, and nothing is cached,
// so every read asks the store (whose memory is the truth at once).
//
// Structured values (dictionaries, arrays) go to "udfo.plist" in the writable directory
// instead, in the clear. That file is read once, on the first object access (again only when
// the writable directory changes), and saved whole on every set by the background SaveWriter,
// atomically and with the previous good copy kept. A damaged file is moved aside and its good copy used; only when
// neither reads does an empty dictionary take its place. A write that fails leaves the values
// in memory (one log line) and the next set tries again.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"

namespace zl {

class Dictionary;

/// The typed, obscured settings store and the object file (singleton).
class SettingsManager {
public:
    /// The name of the object file in the writable directory.
    static constexpr char kObjectFileName[] = "udfo.plist";

    static SettingsManager* sharedSettingsManager();

    /// Stores `value` under `name` and saves the store (in the background).
    void setStringForKey(const std::string& name, const std::string& value);
    /// The value under `name`; "" when absent.
    std::string getStringForKey(const std::string& name) const;

    // Typed values, stored as text: integers "%d" (read with atoi), floats "%.2f" and doubles
    // "%.4f" (read with strtod), bools "true"/"false" (true only for exactly "true").
    // A missing or empty value reads as 0, 0.0 or false.
    void setIntegerForKey(const std::string& name, int value);
    int getIntegerForKey(const std::string& name) const;
    void setFloatForKey(const std::string& name, float value);
    float getFloatForKey(const std::string& name) const;
    void setDoubleForKey(const std::string& name, double value);
    double getDoubleForKey(const std::string& name) const;
    void setBoolForKey(const std::string& name, bool value);
    bool getBoolForKey(const std::string& name) const;

    /// The object stored under `name` in "udfo.plist", or null (not retained for the caller).
    /// Creates the file with an empty dictionary when it does not exist yet.
    Ref* getObjectForKey(const std::string& name);
    /// Puts `object` under `name` (null removes it) and saves "udfo.plist" (in the background).
    void setObjectForKey(const std::string& name, Ref* object);

    /// The full path of "udfo.plist" in the current writable directory.
    static std::string objectFilePath();

private:
    SettingsManager() = default;
    /// Holds the object dictionary of the current writable directory, reading the file the
    /// first time; writes a newly created empty one at once when `writeWhenCreated`.
    Dictionary& objects(bool writeWhenCreated);
    void writeObjects();

    RefPtr<Dictionary> objects_;  // the truth once read; null until the first object access
    std::string objectsPath_;     // the file objects_ belongs to
};

}  // namespace zl
