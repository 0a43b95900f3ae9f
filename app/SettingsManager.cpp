#include "app/SettingsManager.h"

#include <cstdlib>

#include "app/EncrytionUtil.h"
#include "app/ObscuringKey.h"
#include "app/UserEncrytionUtil.h"
#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/PropertyList.h"

namespace zl {

SettingsManager* SettingsManager::sharedSettingsManager() {
    static SettingsManager* instance = new SettingsManager();  // never destroyed
    return instance;
}

// --- Typed values ------------------------------------------------------------------------------

void SettingsManager::setStringForKey(const std::string& name, const std::string& value) {
    const std::string& key = obscuringKey();
    KeyValueStore& store = KeyValueStore::shared();
    store.setStringForKey(EncrytionUtil::Encryt(name, key), EncrytionUtil::Encryt(value, key));
    store.flush();  // every write is saved at once, by the background writer
}

std::string SettingsManager::getStringForKey(const std::string& name) const {
    return UserEncrytionUtil::getStringForKey(&KeyValueStore::shared(), name, obscuringKey());
}

void SettingsManager::setIntegerForKey(const std::string& name, int value) { setStringForKey(name, formatString("%d", value)); }
int SettingsManager::getIntegerForKey(const std::string& name) const { return std::atoi(getStringForKey(name).c_str()); }

void SettingsManager::setFloatForKey(const std::string& name, float value) {
    setStringForKey(name, formatString("%.2f", static_cast<double>(value)));
}
float SettingsManager::getFloatForKey(const std::string& name) const {
    return static_cast<float>(std::strtod(getStringForKey(name).c_str(), nullptr));
}

void SettingsManager::setDoubleForKey(const std::string& name, double value) { setStringForKey(name, formatString("%.4f", value)); }
double SettingsManager::getDoubleForKey(const std::string& name) const { return std::strtod(getStringForKey(name).c_str(), nullptr); }

void SettingsManager::setBoolForKey(const std::string& name, bool value) { setStringForKey(name, value ? "true" : "false"); }
bool SettingsManager::getBoolForKey(const std::string& name) const { return getStringForKey(name) == "true"; }

// --- Objects -----------------------------------------------------------------------------------

std::string SettingsManager::objectFilePath() { return FileSystem::shared().getWritablePath() + kObjectFileName; }

Dictionary& SettingsManager::objects(bool writeWhenCreated) {
    const std::string path = objectFilePath();
    if (objects_ && path == objectsPath_) return *objects_;

    SafeFile::Status status = SafeFile::Status::Absent;
    Dictionary* read = PropertyList::readDictionaryRecovering(path, &status);
    objectsPath_ = path;
    if (read) {
        objects_ = read;
        return *objects_;
    }
    // Absent, or neither the file nor its good copy read (they were moved aside, not lost):
    // start from an empty dictionary and put it on disk.
    objects_ = RefPtr<Dictionary>::adopt(new Dictionary());
    if (writeWhenCreated) writeObjects();
    return *objects_;
}

void SettingsManager::writeObjects() {
    // The background writer puts it on disk; on failure the dictionary stays the truth in
    // memory and the writer tries again.
    PropertyList::saveDictionary(*objects_, objectsPath_);
}

Ref* SettingsManager::getObjectForKey(const std::string& name) { return objects(true).objectForKey(name); }

void SettingsManager::setObjectForKey(const std::string& name, Ref* object) {
    objects(false).setObject(object, name);  // a new dictionary is written just below
    writeObjects();
}

}  // namespace zl
