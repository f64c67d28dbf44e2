// Utility: delayed calls, number and time texts, seeded and shared random picks, and node helpers.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DotNetRandom.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Vector.h"
#include "engine/scene/Node.h"
#include "engine/task/Task.h"
#include "engine/tween/Sequence.h"
#include "framework/core/NodeReceiver.h"
#include "framework/core/TypeName.h"

namespace BrineFramework {

/// Main thread only. The shared generator is eng::Random.
class Utility {
public:
    /// Calls action after delayTime seconds of scaled time, from a sequence that kills itself when done.
    /// Killing the handle before then cancels the call.
    static eng::Sequence TweenDelayedCall(float delayTime, std::function<void()> action);
    /// Calls action after delayTime seconds of scaled time; a failing action fails the task.
    static eng::Task<void> DelayedCallAsync(float delayTime, std::function<void()> action);
    /// Calls action after seconds of real time.
    static eng::Task<void> InvokeRealtimeRoutine(std::function<void()> action, float seconds);

    /// The number scaled to K, M, G or T, rounded half to even to decimalPlaces (0 to 15), in invariant
    /// text: 1500 with 1 place is "1.5K", 999999 with 0 places "1000K".
    [[nodiscard]] static std::string FormatNumberToKMG(double number, int decimalPlaces);
    /// "mm:ss" with the whole minutes unwrapped: 3725 is "62:05".
    [[nodiscard]] static std::string GetMinSec(std::int64_t timestamp);
    /// "hh:mm:ss" with the whole hours unwrapped: 90061 is "25:01:01".
    [[nodiscard]] static std::string GetHourMinSec(std::int64_t timestamp);
    /// GetHourMinSec up to a day; beyond, format with {0} as the whole days.
    [[nodiscard]] static std::string GetDayOrHourMinSec(std::int64_t timestamp, std::string_view format);
    /// format with {0} as the whole days beyond one day, else 0.
    [[nodiscard]] static std::string GetDay(std::int64_t timestamp, std::string_view format);
    [[nodiscard]] static std::string MoneyUI(float str);

    /// 1..n shuffled by a generator seeded with seed: the same order for the same seed on every run.
    [[nodiscard]] static std::vector<int> GetRandomSequence(int n, int seed);
    /// A chance in percent with 99 steps: value >= a draw from 1..99.
    [[nodiscard]] static bool Range(int value);
    /// An element at a uniform index; the default T (logged) when there is none.
    template <typename T> [[nodiscard]] static T Choose(const std::vector<T>& chances) {
        return ChooseFrom(chances.data(), chances.size());
    }
    template <typename T, std::size_t N> [[nodiscard]] static T Choose(const std::array<T, N>& chances) {
        return ChooseFrom(chances.data(), N);
    }
    /// The whole list when it is shorter than count, else count items in an order keyed at random.
    template <typename T> [[nodiscard]] static std::vector<T> GetRandomValues(const std::vector<T>& list, int count) {
        if (static_cast<int>(list.size()) < count) {
            return list;
        }
        eng::DotNetRandom random;
        std::vector<std::pair<int, std::size_t>> keyed;
        for (std::size_t i = 0; i < list.size(); ++i) {
            keyed.emplace_back(random.Next(), i);
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(list[keyed[static_cast<std::size_t>(i)].second]);
        }
        return out;
    }

    /// Destroys every child of the receiver, from the last to the first.
    template <NodeReceiver R> static void ClearChild(const R& parent) { ClearChildOf(detail::NodeOf(parent)); }
    /// Drops the asset caches that nothing holds on to.
    static void ClearMemory();
    /// Whether the node's layer (0 to 31) is in the mask; layer 31 never counts. False for none.
    [[nodiscard]] static bool IsInLayerMask(const eng::Node* obj, int mask);
    /// The T on go or on the nearest of its parents that has one.
    template <typename T> [[nodiscard]] static T* FindInParents(const eng::Node* go) {
        for (const eng::Node* n = go; n != nullptr; n = n->parent()) {
            if (T* found = n->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    /// A point on the circle counts as inside.
    [[nodiscard]] static bool IsPointInCircle(eng::Vec2 pos, eng::Vec2 centerPos, float radius);

private:
    static double ConvertToKMG(double data, std::string& unit, int decimalPlaces);
    static void ClearChildOf(eng::Node* parent);
    template <typename T> static T ChooseFrom(const T* items, std::size_t count) {
        if (count == 0) {
            eng::Log::Error("Utility.Choose<" + SimpleTypeName<T>() + ">: nothing to choose from");
            return T{};
        }
        return items[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(count)))];
    }
};

} // namespace BrineFramework
