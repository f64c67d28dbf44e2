// The picture behind the board: fills the camera view, chosen by the level's row of the background table.
#pragma once

#include "engine/scene/Component.h"

class BackgroundBehavior : public eng::Component {
public:
    /// The loaded level's picture and the node's scale.
    void RefreshBg();
    /// The Id of the first background row whose range holds levelIndex + 1; 1 when none.
    [[nodiscard]] static int GetBgId(int levelIndex);
};
