#include "platform/io/KeyValueStore.h"

#include "platform/base/Dictionary.h"
#include "platform/base/String.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PropertyList.h"

namespace zl {

KeyValueStore& KeyValueStore::shared() {
    static KeyValueStore store;
    return store;
}

const std::string& KeyValueStore::getFilePath() const {
    if (path_.empty()) path_ = FileSystem::shared().getWritablePath() + kFileName;
    return path_;
}

void KeyValueStore::setFilePath(const std::string& fullPath) {
    if (unsaved_ && loaded_) flush();  // last chance for values the old file never got
    path_ = fullPath;
    entries_ = nullptr;
    loaded_ = false;
    unsaved_ = false;
}

void KeyValueStore::load() {
    loaded_ = true;
    // Absent or unusable: start empty (the recovering read has already said why).
    Dictionary* read = PropertyList::readDictionaryRecovering(getFilePath());
    entries_ = read ? read : Dictionary::create();
}

Dictionary& KeyValueStore::entries() {
    if (!loaded_) load();
    return *entries_;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& fallback) {
    auto* text = entries().objectForKeyAs<String>(key);
    return text ? text->text() : fallback;
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    entries().setString(value, key);
    unsaved_ = true;
}

bool KeyValueStore::hasKey(const std::string& key) { return entries().containsKey(key); }

void KeyValueStore::removeKey(const std::string& key) {
    if (!entries().containsKey(key)) return;
    entries_->removeObjectForKey(key);
    unsaved_ = true;
}

bool KeyValueStore::flush() {
    // Loading first matters: flushing a store never read would replace the file with nothing.
    if (!PropertyList::saveDictionary(entries(), getFilePath())) return false;
    unsaved_ = false;
    return true;
}

}  // namespace zl
