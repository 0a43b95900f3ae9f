// PatternDef: a pattern file read once: its groups, every object entry of every group in
// group order, and its size (half the header's "width" and "height", in points). The entries
// are shared by every instance of the file and must be treated as read-only.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"

namespace zl {

class Array;
class Dictionary;

/// The definition of one pattern file.
class PatternDef : public Ref {
public:
    /// A new autoreleased definition of the file at `path` (empty when it cannot be read).
    static PatternDef* patternDefWithFile(const std::string& path);
    bool initWithFile(const std::string& path);
    ~PatternDef() override;

    /// (0, the highest "y" of all entries); 0 without entries.
    Vec2 getTop() const;

    Array* getAllObjects() const { return allObjects_.get(); }
    const std::string& getFile() const { return file_; }
    Array* getGroups() const { return groups_.get(); }
    Size getSize() const { return size_; }
    Dictionary* getRoot() const { return root_.get(); }

private:
    RefPtr<Array> allObjects_;
    std::string file_;
    RefPtr<Array> groups_;
    Size size_;
    RefPtr<Dictionary> root_;
};

}  // namespace zl
