#include "platform/io/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/SaveWriter.h"

namespace zl {

namespace {

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Writes every byte, retrying short writes and interruptions.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A new, empty, uniquely named file beside `path` ("<dir>/.<name>.<what>-XXXXXX"), open for writing.
int createTemporary(const std::string& path, const char* what, std::string& tempPath) {
    tempPath = directoryOf(path) + "/." + fileNameOf(path) + "." + what + "-XXXXXX";
    return ::mkostemp(tempPath.data(), O_CLOEXEC);
}

// Writes `bytes` to a fresh temporary beside `path`, flushed to the disk, with `mode`.
// Returns the temporary's name, or "" with errno set (nothing left behind).
std::string writeTemporary(const std::string& path, const char* what, std::string_view bytes, mode_t mode) {
    std::string temp;
    const int fd = createTemporary(path, what, temp);
    if (fd < 0) return {};
    int error = 0;
    if (!writeAll(fd, bytes) || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        errno = error;
        return {};
    }
    return temp;
}

// Flushes the directory entry changes (the renames) of `path`'s directory; best effort.
void syncDirectory(const std::string& path) {
    const int fd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A second name for `path` beside it: a hard link when the file system has them (costs no
// space, so a full disk cannot stop it), else a flushed copy. "" with errno set on failure.
std::string linkOrCopy(const std::string& path) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string temp;
        const int fd = createTemporary(path, "bak", temp);
        if (fd < 0) return {};
        ::close(fd);
        ::unlink(temp.c_str());  // only the unique name is wanted
        if (::link(path.c_str(), temp.c_str()) == 0) return temp;
        if (errno != EEXIST) break;
    }
    int error = 0;
    const std::optional<std::string> bytes = SafeFile::readWholeFile(path, &error);
    if (!bytes) {
        errno = error;
        return {};
    }
    struct stat st;
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    return writeTemporary(path, "bak", *bytes, mode);
}

// Makes the current `path` its backup "<path>.bak", replacing any older backup.
bool keepBackup(const std::string& path) {
    const std::string temp = linkOrCopy(path);
    if (temp.empty()) return false;
    if (::rename(temp.c_str(), SafeFile::backupPath(path).c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        return false;
    }
    return true;
}

bool parses(const SafeFile::Parser& parse, const std::optional<std::string>& bytes, std::string& problem) {
    return bytes && parse(*bytes, problem);
}

}  // namespace

std::optional<std::string> SafeFile::readWholeFile(const std::string& path, int* error) {
    std::string bytes;
    if (!readWholeFile(path, bytes, error)) return std::nullopt;
    return bytes;
}

bool SafeFile::readWholeFile(const std::string& path, std::string& bytes, int* error) {
    int ignored = 0;
    int& err = error ? *error : ignored;
    err = 0;
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    struct stat st;
    size_t expected = 0;
    if (::fstat(fd, &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            ::close(fd);
            err = EISDIR;
            return false;
        }
        if (st.st_size > 0) expected = static_cast<size_t>(st.st_size);
    }
    // Straight into the buffer: the size the file has now, and more if it grows meanwhile.
    size_t used = 0;
    bytes.resize(std::max<size_t>(expected, 4096));
    for (;;) {
        if (used == bytes.size()) bytes.resize(bytes.size() * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            ::close(fd);
            bytes.clear();
            return false;
        }
        used += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(used);
    return true;
}

bool SafeFile::write(const std::string& path, std::string_view bytes, std::string* problem) {
    // Either tells the caller what went wrong or writes the log line itself.
    const auto fail = [&](const std::string& what) {
        if (problem) *problem = what;
        else log("Could not write %s", what.c_str());
        return false;
    };
    if (path.empty()) return fail("a file: no path given");
    struct stat st;
    const bool hadFile = ::stat(path.c_str(), &st) == 0;
    const mode_t mode = hadFile ? (st.st_mode & 07777) : 0644;

    const std::string temp = writeTemporary(path, "tmp", bytes, mode);
    if (temp.empty()) return fail(path + ": " + std::strerror(errno));
    if (exists(path) && !keepBackup(path)) {
        const int savedErrno = errno;
        ::unlink(temp.c_str());
        return fail(path + ": keeping its previous copy failed: " + std::strerror(savedErrno));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int savedErrno = errno;
        ::unlink(temp.c_str());
        return fail(path + ": " + std::strerror(savedErrno));
    }
    syncDirectory(path);
    FileSystem::shared().noteFileWritten(path);
    return true;
}

std::string SafeFile::moveAside(const std::string& path) {
    for (int n = 1; n < 100000; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        // RENAME_NOREPLACE: never overwrite an earlier damaged copy, even in a race.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return {};
        // The file system cannot refuse to replace: look before renaming.
        if (exists(aside)) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return {};
    }
    errno = EEXIST;
    return {};
}

SafeFile::Status SafeFile::read(const std::string& path, const Parser& parse) {
    SaveWriter::shared().waitForFile(path);  // a save still on its way is the newest state
    int error = 0;
    const std::optional<std::string> bytes = readWholeFile(path, &error);
    std::string problem;
    if (parses(parse, bytes, problem)) return Status::Loaded;

    // One log line tells the whole story: what was wrong with the file, where it went, and
    // which copy the game goes on with.
    const std::string backup = backupPath(path);
    const bool mainMissing = !bytes && error == ENOENT;
    bool mainGone = mainMissing;
    std::string story = path + " is missing";
    if (!mainMissing) {
        if (!bytes) problem = std::strerror(error);
        const std::string aside = moveAside(path);
        mainGone = !aside.empty();
        story = path + " does not read (" + problem + "); " +
                (mainGone ? "moved it aside to " + aside : std::string("could not move it aside: ") + std::strerror(errno));
    }

    int backupError = 0;
    const std::optional<std::string> backupBytes = readWholeFile(backup, &backupError);
    if (mainMissing && !backupBytes && backupError == ENOENT) return Status::Absent;

    std::string backupProblem;
    if (parses(parse, backupBytes, backupProblem)) {
        // Write the good copy back only where the damaged file no longer stands: writing over
        // it would make the damaged file the new backup.
        if (mainGone && write(path, *backupBytes))
            log("%s; restored it from its backup %s", story.c_str(), backup.c_str());
        else
            log("%s; using its backup %s (not written back)", story.c_str(), backup.c_str());
        return Status::Recovered;
    }

    std::string backupNote = "no backup";
    if (backupBytes || backupError != ENOENT) {
        if (!backupBytes) backupProblem = std::strerror(backupError);
        const std::string aside = moveAside(backup);
        backupNote = "backup " + backupProblem + (aside.empty() ? "" : ", moved aside to " + aside);
    }
    log("%s; no usable copy (%s); starting from defaults", story.c_str(), backupNote.c_str());
    return Status::Unusable;
}

const char* toString(SafeFile::Status status) {
    switch (status) {
        case SafeFile::Status::Loaded: return "loaded";
        case SafeFile::Status::Recovered: return "recovered";
        case SafeFile::Status::Unusable: return "unusable";
        case SafeFile::Status::Absent: return "absent";
    }
    return "?";
}

}  // namespace zl
