/*
 * Provides the one shared ScoreManager, built on first use.
 */
#include "progress/ScoreManager.h"

namespace zl {

ScoreManager* ScoreManager::sharedInstance() {
    static ScoreManager manager;
    return &manager;
}

}  // namespace zl
