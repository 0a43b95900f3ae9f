// KeyValueStore: small persistent texts by key, kept in one file in the writable directory.
// Every flush replaces the file atomically and keeps the previous good copy; a file that does
// not read is moved aside, the good copy used when it reads, and one log line names the file.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"

namespace zl {

class Dictionary;

/// The platform's key-value store.
class KeyValueStore {
public:
    /// The store kept in "<writable directory>/UserDefault.plist".
    static KeyValueStore& shared();

    /// Points the store at another file and reads it (tests; a new writable directory).
    void setFilePath(const std::string& fullPath);
    const std::string& getFilePath() const { return path_; }

    /// The text under `key`, or `fallback` when absent.
    std::string getStringForKey(const std::string& key, const std::string& fallback = "");
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key);
    void removeKey(const std::string& key);
    /// Writes the store to its file now. False, with one log line, when it cannot.
    bool flush();

private:
    void load();

    std::string path_;
    RefPtr<Dictionary> entries_;
    bool loaded_ = false;
};

}  // namespace zl
