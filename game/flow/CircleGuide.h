// The circular hole of the guide mask: opens large and shrinks onto its target, following it.
#pragma once

#include "game/flow/GuideShape.h"

namespace flow {

class CircleGuide : public GuideShape {
public:
    static constexpr const char* SHADER = "Assets/GameRes/Shaders/Guide/Guide_Circle";

    template <class V> void VisitFields(V&) {}
    static void Register();

    /// Holes the mask over target (in the UI root root), offset wider than its diagonal, and opens it.
    void Guide(eng::Canvas* root, eng::RectTransform* target, float offset);
    void RefreshMask() override;
    void PlayGuideAnimation() override;
    [[nodiscard]] GuideHole CurrentHole() const override;

    [[nodiscard]] float Radius() const { return radius; }
    [[nodiscard]] float CurrentRadius() const { return currentRadius; }

protected:
    [[nodiscard]] const char* ShaderPath() const override { return SHADER; }
    void Update() override;

private:
    float radius = 0.0f;
    float currentRadius = 0.0f;
    float offsetRadius = 0.0f;
    float shrinkVelocity = 0.0f;
};

} // namespace flow
