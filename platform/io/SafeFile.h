// SafeFile: files that a crash, a full disk or a damaged copy never cost the player.
//
// A write goes to a temporary file in the same directory, is flushed to the disk (fsync), and
// only then replaces the file by a rename; the file it replaces is kept as "<name>.bak", the
// previous good copy (replaced by each successful write). A failed write leaves the file and
// its backup as they were.
//
// A recovering read hands the bytes to the caller's parser. A file that does not parse is
// moved aside to "<name>.corrupt-<N>" (never deleted, never overwriting an earlier one) and
// the backup tried; a backup that parses is used and written back as the file. Each of these
// steps writes one log line naming the file. Used by the key-value store, Dictionary files,
// the settings objects and the inventory, whose saves the background SaveWriter writes; a
// read first waits for a save of the same file still on its way.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zl {

/// Atomic, backed-up writes and recovering reads of whole files.
class SafeFile {
public:
    /// What a recovering read found.
    enum class Status {
        Loaded,     ///< the file parsed
        Recovered,  ///< the file was missing or damaged; its backup parsed and was written back
        Unusable,   ///< neither the file nor its backup parsed: the caller takes its defaults
        Absent,     ///< neither the file nor a backup exists (no log line)
    };

    /// Decides whether `bytes` are usable, keeping what it parsed; on false it sets `problem`
    /// to a short description ("truncated", "root is an array") for the log line.
    using Parser = std::function<bool(std::string_view bytes, std::string& problem)>;

    /// Replaces `path` with `bytes` atomically, keeping the current file as "<path>.bak".
    /// False when it cannot (nothing changed then): with one log line naming the file, or,
    /// when `problem` is given, with the file and the reason put there instead of the log.
    /// Synchronous (it waits for the disk): the game's saves go through SaveWriter.
    static bool write(const std::string& path, std::string_view bytes, std::string* problem = nullptr);

    /// Reads `path` with recovery through its backup (see above). `parse` is called on the
    /// file and, when needed, on the backup; the last call that returned true holds the data.
    static Status read(const std::string& path, const Parser& parse);

    /// The whole file, or nothing with `error` set to the errno value (ENOENT when missing).
    static std::optional<std::string> readWholeFile(const std::string& path, int* error = nullptr);
    /// The same into `bytes` (its old content replaced, its room kept): a reader that reads
    /// file after file into one buffer allocates nothing once the buffer is large enough.
    static bool readWholeFile(const std::string& path, std::string& bytes, int* error = nullptr);

    /// "<path>.bak".
    static std::string backupPath(const std::string& path) { return path + ".bak"; }
    /// Renames `path` to the first free "<path>.corrupt-<N>" (N from 1); the new name, or ""
    /// when it could not be moved (errno left set).
    static std::string moveAside(const std::string& path);
};

/// A readable name for a recovering read's outcome ("loaded", "recovered", ...).
const char* toString(SafeFile::Status status);

}  // namespace zl
