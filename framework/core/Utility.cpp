/*
 * Implements the non-template helpers: delayed calls, number and clock texts, a seeded shuffle,
 * and small node and geometry tests. The number text gets its value and unit from ConvertToKMG
 * once the place count is in range, and the day text falls back to the hour text for short times.
 * The delayed calls accept an empty action and then merely wait.
 */
#include "framework/core/Utility.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/MathUtil.h"
#include "engine/core/Text.h"
#include "engine/data/Assets.h"
#include "engine/scene/Object.h"
#include "engine/task/Delay.h"
#include "engine/tween/Tweens.h"

namespace BrineFramework {

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;
constexpr int MAX_DECIMAL_PLACES = 15;

} // namespace

eng::Sequence Utility::TweenDelayedCall(float delayTime, std::function<void()> action) {
    eng::Sequence sequence = eng::Tweens::Main().NewSequence();
    // The interval goes in first, so the callback sits at its end.
    sequence.AppendInterval(delayTime);
    sequence.AppendCallback([action = std::move(action)] {
        if (action) {
            action();
        }
    });
    sequence.SetAutoKill(true);
    return sequence;
}

// The action is taken by value, so the coroutine holds its own while suspended.
eng::Task<void> Utility::DelayedCallAsync(float delayTime, std::function<void()> action) {
    co_await eng::Delay(delayTime, eng::TimeKind::Scaled);
    if (action) {
        action();
    }
}

eng::Task<void> Utility::InvokeRealtimeRoutine(std::function<void()> action, float seconds) {
    co_await eng::Delay(seconds, eng::TimeKind::Real);
    if (action) {
        action();
    }
}

double Utility::ConvertToKMG(double data, std::string& unit, int decimalPlaces) {
    // The unit is chosen by magnitude and the sign stays with the value: -2500 gives -2.5 and "K".
    const double a = std::fabs(data);
    constexpr double K = 1000.0;
    unit.clear();
    double value = data;
    if (a < K) {
        // no unit
    } else if (a < K * K) {
        unit = "K";
        value = data / K;
    } else if (a < K * K * K) {
        unit = "M";
        value = data / (K * K);
    } else if (a < K * K * K * K) {
        unit = "G";
        value = data / (K * K * K);
    } else {
        unit = "T";
        value = data / (K * K * K * K);
    }
    return eng::RoundHalfEven(value, decimalPlaces);
}

std::string Utility::FormatNumberToKMG(double number, int decimalPlaces) {
    if (decimalPlaces < 0 || decimalPlaces > MAX_DECIMAL_PLACES) {
        // Logged before the clamp, so that the message shows the value passed in.
        eng::Log::Error("FormatNumberToKMG: decimal places must lie in 0..15, got " + std::to_string(decimalPlaces));
        decimalPlaces = std::clamp(decimalPlaces, 0, MAX_DECIMAL_PLACES);
    }
    std::string unit;
    const double value = ConvertToKMG(number, unit, decimalPlaces);
    return eng::text::ToString(value) + unit;
}

std::string Utility::GetMinSec(std::int64_t timestamp) {
    return eng::text::Format("{0:00}:{1:00}", timestamp / 60, timestamp % 60);
}

std::string Utility::GetHourMinSec(std::int64_t timestamp) {
    // For 90061, the remainder by 3600 is 61 seconds, and 61 / 60 gives minute 1.
    return eng::text::Format("{0:00}:{1:00}:{2:00}", timestamp / 3600, timestamp % 3600 / 60, timestamp % 60);
}

std::string Utility::GetDayOrHourMinSec(std::int64_t timestamp, std::string_view format) {
    // Exactly 86400 still reads "24:00:00"; 86401 is the first to use format, with 1.
    if (timestamp <= SECONDS_PER_DAY) {
        return GetHourMinSec(timestamp);
    }
    return eng::text::Format(format, timestamp / SECONDS_PER_DAY);
}

std::string Utility::GetDay(std::int64_t timestamp, std::string_view format) {
    return eng::text::Format(format, timestamp > SECONDS_PER_DAY ? timestamp / SECONDS_PER_DAY : 0);
}

std::string Utility::MoneyUI(float str) {
    return eng::text::Format("￥{0}", str);
}

std::vector<int> Utility::GetRandomSequence(int n, int seed) {
    std::vector<int> list;
    for (int i = 1; i <= n; ++i) {
        list.push_back(i);
    }
    eng::DotNetRandom random(seed);
    // A Fisher-Yates shuffle from the end: slot i - 1 is swapped with slot j, which must lie below
    // i, and is then settled. An n of 1 draws nothing, and 0 or less gives an empty list.
    for (int i = n; i >= 2; --i) {
        const int j = random.Next(i);
        std::swap(list[static_cast<std::size_t>(i - 1)], list[static_cast<std::size_t>(j)]);
    }
    return list;
}

bool Utility::Range(int value) {
    // A value of 99 or more always succeeds, 0 or less never does.
    return value >= eng::Random::Range(1, 100);
}

void Utility::ClearChildOf(eng::Node* parent) {
    if (parent == nullptr) {
        return;
    }
    // Counting down keeps the remaining indices valid whether or not a destroyed child leaves the
    // list at once.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        eng::Destroy(parent->GetChild(i));
    }
}

void Utility::ClearMemory() {
    eng::Assets::ReleaseAll();
}

bool Utility::IsInLayerMask(const eng::Node* obj, int mask) {
    if (obj == nullptr) {
        return false;
    }
    // As a 32-bit shift does: the layer is taken modulo 32, and bit 31 reads as a negative number.
    const auto bit = static_cast<std::uint32_t>(1U << (static_cast<unsigned>(obj->layer()) & 31U));
    // Layer 5 gives bit 32, and a mask of 33 keeps it, so the test is 32 > 0.
    return static_cast<std::int32_t>(bit & static_cast<std::uint32_t>(mask)) > 0;
}

bool Utility::IsPointInCircle(eng::Vec2 pos, eng::Vec2 centerPos, float radius) {
    // Comparing squares avoids a square root: an offset of (3, 4) with radius 5 compares 25 with
    // 25.
    const eng::Vec2 d = pos - centerPos;
    return d.Dot(d) <= radius * radius;
}

} // namespace BrineFramework
