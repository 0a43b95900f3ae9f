// The file operations of Dictionary and Array (declared with the containers in platform/base,
// defined here where files and property lists live), and the recovering dictionary read.
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/base/Array.h"
#include "platform/base/Dictionary.h"
#include "platform/base/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PropertyList.h"
#include "platform/io/SafeFile.h"
#include "platform/io/SaveWriter.h"

namespace zl {

namespace {

// The bytes of the content file `path` (resolved through the search), or nothing. A missing
// file is silent: many callers probe optional files.
std::optional<std::string> readContentFile(const std::string& path, std::string& fullPath) {
    fullPath = FileSystem::shared().fullPathForFilename(path);
    SaveWriter::shared().waitForFile(fullPath);  // a save of it still on its way is the newest state
    int error = 0;
    std::optional<std::string> bytes = SafeFile::readWholeFile(fullPath, &error);
    if (!bytes && error != ENOENT && error != ENOTDIR)
        log("Property list %s could not be read: %s", fullPath.c_str(), std::strerror(error));
    return bytes;
}

}  // namespace

namespace {

// The dictionary in the bytes of `fullPath`, marked as read from it; null with one log line.
Dictionary* dictionaryOfFile(const std::string& bytes, const std::string& fullPath) {
    std::string problem;
    Dictionary* dictionary = PropertyList::dictionaryFromMemory(bytes.data(), bytes.size(), &problem);
    if (!dictionary) log("Property list %s could not be read: %s", fullPath.c_str(), problem.c_str());
    else dictionary->setSourceFile(fullPath);
    return dictionary;
}

}  // namespace

Dictionary* Dictionary::createWithContentsOfFile(const std::string& path) {
    std::string fullPath;
    const std::optional<std::string> bytes = readContentFile(path, fullPath);
    return bytes ? dictionaryOfFile(*bytes, fullPath) : nullptr;
}

Dictionary* Dictionary::createWithContentsOfRequiredFile(const std::string& path, const char* what) {
    std::string fullPath;
    const std::optional<std::string> bytes = readContentFile(path, fullPath);
    if (bytes) return dictionaryOfFile(*bytes, fullPath);
    static std::mutex mutex;
    static std::set<std::string> reported;
    const std::lock_guard<std::mutex> lock(mutex);
    // An unreadable file was reported by readContentFile; a missing one is said once.
    if (!FileSystem::shared().isFileExist(fullPath) && reported.insert(fullPath).second)
        log("%s %s was asked for but there is no such file", what, path.c_str());
    return nullptr;
}

Array* Array::createWithContentsOfFile(const std::string& path) {
    std::string fullPath;
    const std::optional<std::string> bytes = readContentFile(path, fullPath);
    if (!bytes) return nullptr;
    std::string problem;
    Array* array = PropertyList::arrayFromMemory(bytes->data(), bytes->size(), &problem);
    if (!array) log("Property list %s could not be read: %s", fullPath.c_str(), problem.c_str());
    else Dictionary::setSourceFileOf(array, fullPath);
    return array;
}

bool Dictionary::writeToFile(const std::string& fullPath) const { return PropertyList::writeDictionary(*this, fullPath); }

namespace {

// The XML of `dictionary`, or "" with one log line naming the file.
std::string xmlForFile(const Dictionary& dictionary, const std::string& fullPath) {
    std::string xml = PropertyList::toXml(&dictionary, fullPath);
    if (xml.empty()) log("Could not write %s: the property list could not be built", fullPath.c_str());
    return xml;
}

}  // namespace

bool PropertyList::writeDictionary(const Dictionary& dictionary, const std::string& fullPath) {
    const std::string xml = xmlForFile(dictionary, fullPath);
    return !xml.empty() && SafeFile::write(fullPath, xml);
}

bool PropertyList::saveDictionary(const Dictionary& dictionary, const std::string& fullPath) {
    XmlBuilder build = xmlBuilder(&dictionary, fullPath);
    if (!build) {
        log("Could not write %s: the property list could not be built", fullPath.c_str());
        return false;
    }
    SaveWriter::shared().write(fullPath, std::move(build));
    return true;
}

Dictionary* PropertyList::readDictionaryRecovering(const std::string& fullPath, SafeFile::Status* status) {
    RefPtr<Dictionary> result;
    const SafeFile::Status outcome = SafeFile::read(fullPath, [&](std::string_view bytes, std::string& problem) {
        result = dictionaryFromMemory(bytes.data(), bytes.size(), &problem);
        return result != nullptr;
    });
    if (status) *status = outcome;
    if (result) result->setSourceFile(fullPath);
    // The parsed dictionary is already autoreleased; `result` only kept it while parsing.
    return outcome == SafeFile::Status::Loaded || outcome == SafeFile::Status::Recovered ? result.get() : nullptr;
}

}  // namespace zl
