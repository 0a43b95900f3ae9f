// KeyValueStore: small persistent texts by key, kept in one file in the writable directory.
// Every flush hands a capture of the store to the background SaveWriter, which builds the XML
// on its own thread, replaces the file atomically and keeps the previous good copy; a file
// that does not read is moved aside, the good copy used when it reads, and one log line names
// the file.
//
// Which file: "<writable directory>UserDefault.plist". The store follows the writable
// directory: FileSystem::setWritablePath re-points it (through setFilePath), and a store used
// before anyone set one takes FileSystem's default directory. The file is read once, lazily,
// on the first use after the store was pointed at it.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"

namespace zl {

class Dictionary;

/// The platform's key-value store.
class KeyValueStore {
public:
    /// The file name of the store inside the writable directory.
    static constexpr const char* kFileName = "UserDefault.plist";

    /// The store kept in "<writable directory>/UserDefault.plist".
    static KeyValueStore& shared();

    /// Points the store at another file, read on the next use (tests; a new writable
    /// directory). Values whose flush failed are tried once more on the old file first.
    void setFilePath(const std::string& fullPath);
    /// The file the store reads and writes.
    const std::string& getFilePath() const;

    /// The text under `key`, or `fallback` when absent.
    std::string getStringForKey(const std::string& key, const std::string& fallback = "");
    /// Stores `value` under `key` in memory; flush() puts it on disk.
    void setStringForKey(const std::string& key, const std::string& value);
    /// True when a value is stored under `key`.
    bool hasKey(const std::string& key);
    /// Forgets the value under `key` (in memory until the next flush).
    void removeKey(const std::string& key);
    /// Captures the store's whole content and hands it to the background SaveWriter, which
    /// builds the file's text and writes it shortly (SaveWriter::waitUntilWritten waits for
    /// it); the caller only pays for the capture. False, with one log line, when there is
    /// nothing to write; a failed write is reported by the writer, the values stay in memory
    /// and the next flush or wait tries again.
    bool flush();

private:
    void load();
    Dictionary& entries();

    mutable std::string path_;  // the default file is settled on first ask
    RefPtr<Dictionary> entries_;
    bool loaded_ = false;
    bool unsaved_ = false;  // changes since the last successful flush
};

}  // namespace zl
