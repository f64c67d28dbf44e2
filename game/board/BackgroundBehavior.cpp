// The level background.
#include "game/board/BackgroundBehavior.h"

void BackgroundBehavior::RefreshBg() {}

int BackgroundBehavior::GetBgId(int /*levelIndex*/) {
    return 1;
}
