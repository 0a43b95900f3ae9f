// ScoreManager: a plain running total that the "ModifyScore" action adds to.
#pragma once

namespace zl {

/// The scripted score total (singleton).
class ScoreManager {
public:
    static ScoreManager* sharedInstance();
    /// Adds `amount` (may be negative).
    void modifyScore(int amount) { total_ += amount; }
    int getScore() const { return total_; }
    void setScore(int total) { total_ = total; }

private:
    int total_ = 0;
};

}  // namespace zl
