/*
 * Hands out one shared flag holder, built on first use.
 */
#include "app/GameConfig.h"

namespace zl {

GameConfig* GameConfig::getInstance() {
    static GameConfig instance;
    return &instance;
}

}  // namespace zl
