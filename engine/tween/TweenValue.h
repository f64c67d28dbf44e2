// How a tweened value type splits into float components: float, double, and any struct with
// x, y (z, w) or r, g, b, a members.
#pragma once

#include <type_traits>

namespace eng {

/// Specialise for a value type the tweens should carry: Count components (1 to 4), written to and
/// read from a float array.
template <typename T, typename Enable = void>
struct TweenValueTraits;

// Members are matched by name only, so a struct with x, y and z satisfies this concept too; the
// specialisations below rule out the larger forms.
template <typename T>
concept TweenVec2 = requires(T v) {
    v.x;
    v.y;
};
template <typename T>
concept TweenVec3 = TweenVec2<T> && requires(T v) { v.z; };
template <typename T>
concept TweenVec4 = TweenVec3<T> && requires(T v) { v.w; };
// All four members are needed: a colour without alpha does not match.
template <typename T>
concept TweenColor = requires(T v) {
    v.r;
    v.g;
    v.b;
    v.a;
};

// Takes every arithmetic type, bool and integers included. Values pass through float, so a large
// integer or a double can lose digits, and the way back cuts the fraction: 2.9 becomes 2 for an
// int.
template <typename T>
struct TweenValueTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static constexpr int Count = 1;
    static void ToFloats(const T& v, float* out) { out[0] = static_cast<float>(v); }
    [[nodiscard]] static T FromFloats(const float* in) { return static_cast<T>(in[0]); }
};

// Excluding TweenVec3 keeps the specialisations apart; a type that matched two of them would be
// ambiguous and fail to compile.
template <typename T>
struct TweenValueTraits<T, std::enable_if_t<TweenVec2<T> && !TweenVec3<T>>> {
    static constexpr int Count = 2;
    static void ToFloats(const T& v, float* out) {
        out[0] = static_cast<float>(v.x);
        out[1] = static_cast<float>(v.y);
    }
    [[nodiscard]] static T FromFloats(const float* in) {
        // Only x and y travel through the floats, so other members of T get their default value; T
        // must be default constructible.
        T v{};
        // The cast goes to the member's own type, so integer members lose their fraction here.
        v.x = static_cast<decltype(v.x)>(in[0]);
        v.y = static_cast<decltype(v.y)>(in[1]);
        return v;
    }
};

template <typename T>
struct TweenValueTraits<T, std::enable_if_t<TweenVec3<T> && !TweenVec4<T>>> {
    static constexpr int Count = 3;
    static void ToFloats(const T& v, float* out) {
        out[0] = static_cast<float>(v.x);
        out[1] = static_cast<float>(v.y);
        out[2] = static_cast<float>(v.z);
    }
    [[nodiscard]] static T FromFloats(const float* in) {
        T v{};
        v.x = static_cast<decltype(v.x)>(in[0]);
        v.y = static_cast<decltype(v.y)>(in[1]);
        v.z = static_cast<decltype(v.z)>(in[2]);
        return v;
    }
};

template <typename T>
struct TweenValueTraits<T, std::enable_if_t<TweenVec4<T>>> {
    static constexpr int Count = 4;
    static void ToFloats(const T& v, float* out) {
        out[0] = static_cast<float>(v.x);
        out[1] = static_cast<float>(v.y);
        out[2] = static_cast<float>(v.z);
        out[3] = static_cast<float>(v.w);
    }
    [[nodiscard]] static T FromFloats(const float* in) {
        T v{};
        v.x = static_cast<decltype(v.x)>(in[0]);
        v.y = static_cast<decltype(v.y)>(in[1]);
        v.z = static_cast<decltype(v.z)>(in[2]);
        v.w = static_cast<decltype(v.w)>(in[3]);
        return v;
    }
};

// A type with x, y as well as r, g, b, a is treated as a vector, which is why it is kept out here.
template <typename T>
struct TweenValueTraits<T, std::enable_if_t<TweenColor<T> && !TweenVec2<T>>> {
    static constexpr int Count = 4;
    static void ToFloats(const T& v, float* out) {
        out[0] = static_cast<float>(v.r);
        out[1] = static_cast<float>(v.g);
        out[2] = static_cast<float>(v.b);
        out[3] = static_cast<float>(v.a);
    }
    [[nodiscard]] static T FromFloats(const float* in) {
        T v{};
        v.r = static_cast<decltype(v.r)>(in[0]);
        v.g = static_cast<decltype(v.g)>(in[1]);
        v.b = static_cast<decltype(v.b)>(in[2]);
        v.a = static_cast<decltype(v.a)>(in[3]);
        return v;
    }
};

/// The value type a getter yields.
template <typename G>
using TweenValueOf = std::remove_cvref_t<std::invoke_result_t<G&>>;

// A type without a specialisation finds only the declared, undefined template, so asking for Count
// fails and the concept is false instead of breaking the build.
template <typename T>
concept Tweenable = requires { TweenValueTraits<T>::Count; };

} // namespace eng
