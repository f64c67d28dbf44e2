// The endless-mode level sequence.
#include "game/board/InfinitLevelFunc.h"

#include "game/app/GPUserDataManager.h"

#include <numeric>

using app::GPUserDataManager;

namespace board {

namespace {

// The save manager maps endless positions to levels through this sequence.
const bool s_endlessLevelsInstalled = (GPUserDataManager::SetEndlessLevelOf(
                                           [](int position) { return InfinitLevelFunc::Instance().GetRealLevelNumByIdx(position); }),
                                       true);

std::vector<int> MakePool() {
    std::vector<int> pool(InfinitLevelFunc::LAST_POOL_LEVEL - InfinitLevelFunc::FIRST_POOL_LEVEL + 1);
    std::iota(pool.begin(), pool.end(), InfinitLevelFunc::FIRST_POOL_LEVEL);
    return pool;
}

} // namespace

InfinitLevelFunc::InfinitLevelFunc() : m_pool(MakePool()), generator(m_pool, BASE_SEED) {}

InfinitLevelFunc& InfinitLevelFunc::Instance() {
    static InfinitLevelFunc instance;
    return instance;
}

} // namespace board
