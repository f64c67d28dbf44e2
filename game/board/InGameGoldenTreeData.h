// The golden-tree counts of the running level.
#pragma once

#include <algorithm>

namespace board {

class InGameGoldenTreeData {
public:
    static constexpr int MAX_TREES = 6;

    [[nodiscard]] int MaxGoldenTreeCnt() const { return _maxGoldTreeCnt; }
    void SetMaxGoldenTreeCnt(int value) { _maxGoldTreeCnt = std::min(value, MAX_TREES); }
    [[nodiscard]] int CurrentGoldenTreeCnt() const { return _currentGoldTreeCnt; }
    void SetCurrentGoldenTreeCnt(int value) { _currentGoldTreeCnt = value; }

private:
    int _maxGoldTreeCnt = 0;     ///< golden trees of the level
    int _currentGoldTreeCnt = 0; ///< trees collected
};

} // namespace board
