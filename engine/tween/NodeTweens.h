// Tweens of scene nodes (move, scale, rotate, shake, paths) and of anything with an alpha, a colour
// or a fill amount. Each tween targets its node or object and dies with it, without completion.
#pragma once

#include <type_traits>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"

namespace eng {

// Positions: world (DOMove) and local (DOLocalMove), all axes or one.
Tween DOMove(Node* node, Vec3 end, float duration);
Tween DOMoveX(Node* node, float end, float duration);
Tween DOMoveY(Node* node, float end, float duration);
Tween DOLocalMove(Node* node, Vec3 end, float duration);
Tween DOLocalMoveX(Node* node, float end, float duration);
Tween DOLocalMoveY(Node* node, float end, float duration);

// Local scale.
Tween DOScale(Node* node, Vec3 end, float duration);
Tween DOScale(Node* node, float end, float duration);

/// World rotation: Shortest turns the short way (between orientations), Beyond360 tweens the raw
/// Euler angles from the current ones (in [0, 360)).
Tween DORotate(Node* node, Vec3 endDegrees, float duration, RotateMode mode = RotateMode::Shortest);
/// Local Euler angles: Shortest per angle, Beyond360 raw (0 to 720 spins twice).
Tween DOLocalRotate(Node* node, Vec3 endDegrees, float duration, RotateMode mode = RotateMode::Shortest);

// Shakes around the local position, scale or angles, ending where they began. A single strength
// shakes x and y for position and scale, z for rotation.
Tween DOShakePosition(Node* node, float duration, Vec3 strength, const ShakeOptions& options = {});
Tween DOShakePosition(Node* node, float duration, float strength, const ShakeOptions& options = {});
Tween DOShakeScale(Node* node, float duration, Vec3 strength, const ShakeOptions& options = {});
Tween DOShakeScale(Node* node, float duration, float strength, const ShakeOptions& options = {});
Tween DOShakeRotation(Node* node, float duration, Vec3 strength, const ShakeOptions& options = {});
Tween DOShakeRotation(Node* node, float duration, float strength, const ShakeOptions& options = {});

/// Along waypoints from the current world (DOPath) or local (DOLocalPath) position.
Tween DOPath(Node* node, const std::vector<Vec3>& waypoints, float duration, PathType type = PathType::Linear,
             int resolution = 10);
Tween DOLocalPath(Node* node, const std::vector<Vec3>& waypoints, float duration, PathType type = PathType::Linear,
                  int resolution = 10);

/// Kills every tween that targets the node; answers how many.
int DOKill(const Node* node, bool complete = false);

template <typename T>
concept HasAlpha = requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};
template <typename T>
concept HasColor = requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <typename T>
concept HasFillAmount = requires(T& t, float f) {
    { t.fillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(f);
};

namespace detail {

/// A callable answering the target, or null once an engine object is freed.
template <typename T>
auto Holder(T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return [ref = Ref<T>(target)] { return ref.Get(); };
    } else {
        return [target] { return target; };
    }
}

/// Targets the object and, for engine objects, ties the tween to the object's life.
template <typename T>
Tween Bind(Tween tween, T* target) {
    tween.SetTarget(target);
    if constexpr (std::is_base_of_v<Object, T>) {
        tween.SetLink(target->LivenessGuard());
    }
    return tween;
}

} // namespace detail

/// Fades the alpha of anything with alpha()/SetAlpha (a canvas group) or with color()/SetColor.
template <typename T>
    requires HasAlpha<T> || HasColor<T>
Tween DOFade(T* target, float endAlpha, float duration) {
    if (target == nullptr) {
        return {};
    }
    auto hold = detail::Holder(target);
    if constexpr (HasAlpha<T>) {
        auto get = [hold] { T* t = hold(); return t != nullptr ? static_cast<float>(t->alpha()) : 0.0f; };
        auto set = [hold](float a) { if (T* t = hold()) { t->SetAlpha(a); } };
        return detail::Bind(Tweens::Main().To(get, set, endAlpha, duration), target);
    } else {
        auto get = [hold] { T* t = hold(); return t != nullptr ? static_cast<float>(Color(t->color()).a) : 0.0f; };
        auto set = [hold](float a) {
            if (T* t = hold()) {
                Color c = t->color();
                c.a = a;
                t->SetColor(c);
            }
        };
        return detail::Bind(Tweens::Main().To(get, set, endAlpha, duration), target);
    }
}

template <typename T>
    requires HasColor<T>
Tween DOColor(T* target, Color end, float duration) {
    if (target == nullptr) {
        return {};
    }
    auto hold = detail::Holder(target);
    auto get = [hold] { T* t = hold(); return t != nullptr ? Color(t->color()) : Color{}; };
    auto set = [hold](const Color& c) { if (T* t = hold()) { t->SetColor(c); } };
    return detail::Bind(Tweens::Main().To(get, set, end, duration), target);
}

template <typename T>
    requires HasFillAmount<T>
Tween DOFillAmount(T* target, float end, float duration) {
    if (target == nullptr) {
        return {};
    }
    auto hold = detail::Holder(target);
    auto get = [hold] { T* t = hold(); return t != nullptr ? static_cast<float>(t->fillAmount()) : 0.0f; };
    auto set = [hold](float f) { if (T* t = hold()) { t->SetFillAmount(f); } };
    return detail::Bind(Tweens::Main().To(get, set, end, duration), target);
}

} // namespace eng
