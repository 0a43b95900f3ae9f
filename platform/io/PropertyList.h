// PropertyList: XML and binary property lists read into the boxed containers, and XML written
// from them. Content values travel as texts, so every scalar is read as a String:
//   dict -> Dictionary (the file's key order kept), array -> Array, string -> String,
//   integer -> its decimal text ("-5"), real -> the shortest text that reads back as the same
//   double ("0.5", "2"), true/false -> "1"/"0" (intValue and boolValue both work),
//   data -> its Base64 text, date -> ISO-8601 UTC text ("2020-01-02T03:04:05Z").
// Integers are read as signed 64-bit values (a value above 2^63 - 1 reads as negative).
// Writing knows only String, Dictionary and Array; any other value, and a text or key holding
// a zero character (libplist would cut it short), is skipped with a log line. Reading refuses
// a binary list whose dictionary keys hold a zero character (libplist aborts on them).
//
// Depends on libplist (called from PropertyList.cpp only).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/io/SafeFile.h"

namespace zl {

class Array;
class Dictionary;
class Ref;

/// Reading and writing property lists.
class PropertyList {
public:
    /// The root of an XML or binary property list held in memory (autoreleased), or null
    /// with `problem` set to why it does not read.
    static Ref* parse(const void* data, size_t size, std::string* problem = nullptr);
    /// Like parse, but the root must be a dictionary.
    static Dictionary* dictionaryFromMemory(const void* data, size_t size, std::string* problem = nullptr);
    /// Like parse, but the root must be an array.
    static Array* arrayFromMemory(const void* data, size_t size, std::string* problem = nullptr);

    /// The XML property list of `root` (a Dictionary, Array or String). Values of other kinds
    /// are left out, each with one log line naming `label` (a file name) and the key path.
    static std::string toXml(const Ref* root, const std::string& label = "property list");

    /// Builds the XML text of a captured tree; callable on any thread, any number of times.
    using XmlBuilder = std::function<std::string()>;
    /// Captures `root` now (values left out are logged now, as toXml does) and returns what
    /// builds its XML later: the cheap half of toXml on the calling thread, the text on the
    /// caller of the builder (the background writer). Empty when there is nothing to write.
    static XmlBuilder xmlBuilder(const Ref* root, const std::string& label = "property list");

    /// Converts a property list in memory (XML or binary) to the binary form; "" when it does
    /// not read or holds text that is not UTF-8 (the binary form would cut it short). For tests and tools that need binary files with every kind of value.
    static std::string convertToBinary(const void* data, size_t size);

    /// Reads the dictionary at `fullPath` with SafeFile's recovery (a damaged file moved
    /// aside, the backup used). Null when absent or nothing usable; `status` tells which.
    static Dictionary* readDictionaryRecovering(const std::string& fullPath, SafeFile::Status* status = nullptr);
    /// Writes `dictionary` as XML to `fullPath` through SafeFile now (it waits for the disk);
    /// false with one log line.
    static bool writeDictionary(const Dictionary& dictionary, const std::string& fullPath);
    /// Captures `dictionary` now and hands it to the background SaveWriter, which builds its
    /// XML and writes `fullPath` the same safe way, so the main thread never builds the text.
    /// False, with one log line, only when there is nothing to write; a failed write is
    /// reported by the writer.
    static bool saveDictionary(const Dictionary& dictionary, const std::string& fullPath);
};

}  // namespace zl
