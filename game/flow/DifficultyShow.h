// The difficulty badge of a level: hidden for an ordinary level, red for a hard one, purple for a very hard one.
#pragma once

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace flow {

class DifficultyShow : public eng::Component {
public:
    static constexpr const char* NAME_TERM = "DifficultyName"; ///< followed by the difficulty: "DifficultyName1"

    template <class V> void VisitFields(V& v) {
        v("frameImage", frameImage);
        v("hardText", hardText);
    }
    static void Register();

    /// The frame's colour for a difficulty; none for difficulties without a colour of their own.
    [[nodiscard]] static const eng::Color* FrameColor(int difficulty);
    /// Shows the badge of the level at levelIndex (0-based) when its difficulty is above 0 (full game only).
    void RefreshUI(int levelIndex);

    [[nodiscard]] eng::Image* FrameImage() const { return frameImage.Get(); }
    [[nodiscard]] eng::Text* HardText() const { return hardText.Get(); }

private:
    eng::Ref<eng::Image> frameImage;
    eng::Ref<eng::Text> hardText;
};

} // namespace flow
