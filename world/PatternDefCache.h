// PatternDefCache: every pattern definition read in the process, by file path; entries are
// never removed.
#pragma once

#include <string>

#include "platform/base/RefPtr.h"

namespace zl {

class Dictionary;
class PatternDef;

/// The pattern definitions by path (singleton).
class PatternDefCache {
public:
    static PatternDefCache* sharedInstance();
    /// The cached definition of `path`, read and cached on a miss (never null).
    PatternDef* patternDefWithFile(const std::string& path);
    /// Forgets every definition (tests with new content).
    void removeAllDefinitions();

private:
    PatternDefCache();
    RefPtr<Dictionary> definitions_;
};

}  // namespace zl
