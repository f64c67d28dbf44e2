// The rectangular hole of the guide mask: opens large and shrinks onto its target, following it.
#pragma once

#include "game/flow/GuideShape.h"

namespace flow {

class RectGuide : public GuideShape {
public:
    static constexpr const char* SHADER = "Assets/GameRes/Shaders/Guide/Guide_Rect";

    template <class V> void VisitFields(V&) {}
    static void Register();

    /// Holes the mask over target (in the UI root root), offsetX wider and offsetY taller, and opens it.
    void Guide(eng::Canvas* root, eng::RectTransform* target, float offsetX, float offsetY);
    void RefreshMask() override;
    void PlayGuideAnimation() override;
    [[nodiscard]] GuideHole CurrentHole() const override;

    [[nodiscard]] float TargetOffsetX() const { return targetOffsetX; }
    [[nodiscard]] float TargetOffsetY() const { return targetOffsetY; }
    [[nodiscard]] float CurrentOffsetX() const { return currentOffsetX; }
    [[nodiscard]] float CurrentOffsetY() const { return currentOffsetY; }

protected:
    [[nodiscard]] const char* ShaderPath() const override { return SHADER; }
    void Update() override;

private:
    eng::Vec4 center{0.0f, 0.0f, 0.0f, 0.0f}; ///< the opening's reference point; never changed
    float targetOffsetX = 0.0f;
    float targetOffsetY = 0.0f;
    float currentOffsetX = 0.0f;
    float currentOffsetY = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float shrinkVelocityX = 0.0f;
    float shrinkVelocityY = 0.0f;
};

} // namespace flow
