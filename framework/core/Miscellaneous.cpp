/*
 * Waits out a delay before calling an action, does small integer and range arithmetic, and turns
 * six hexadecimal digits into a colour. The functions share no state. A zero modulus or a
 * malformed colour text yields a fallback value, and the two Report functions only log for the
 * header's templates.
 */
#include "framework/core/Miscellaneous.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Text.h"
#include "engine/task/Delay.h"

namespace BrineFramework {

namespace {

constexpr std::size_t HEX_COLOR_LENGTH = 6;

} // namespace

eng::Task<void> Miscellaneous::InvokeRealtimeRoutine(std::function<void()> action, float seconds) {
    // The action is held by value, so the coroutine keeps its own copy while it is suspended.
    co_await eng::Delay(seconds, eng::TimeKind::Real);
    if (action) {
        action();
    }
}

eng::Task<void> Miscellaneous::InvokeRoutine(std::function<void()> action, float seconds) {
    co_await eng::Delay(seconds, eng::TimeKind::Scaled);
    // Calling an empty std::function would throw; the wait still runs in full before this test.
    if (action) {
        action();
    }
}

int Miscellaneous::ToEven(int n) {
    return static_cast<int>(static_cast<std::int64_t>(n) + (n & 1));
}

int Miscellaneous::ToOdd(int n) {
    // The low bit of ~n is 1 when n is even, so 4 gives 5 and -4 gives -3.
    return static_cast<int>(static_cast<std::int64_t>(n) + (~n & 1));
}

int Miscellaneous::Mod(int x, int m) {
    if (m == 0) {
        eng::Log::Error("Miscellaneous.Mod: modulo by 0 of " + std::to_string(x));
        return 0;
    }
    // In 64 bits, so that INT_MIN % -1 and the sum below cannot overflow.
    const std::int64_t wide = m;
    // The first remainder takes the sign of x, so m is added and the sum reduced again: Mod(-7, 5)
    // goes -2, 3, 3. A negative m gives results in (m, 0].
    return static_cast<int>(((x % wide) + wide) % wide);
}

float Miscellaneous::Map(float value, float fromMin, float fromMax, float toMin, float toMax) {
    // Equal source ends would divide by zero. A reversed source works too: 2 in 10..0 gives t =
    // 0.8.
    const float t = fromMin == fromMax ? 0.0f : eng::Clamp01((value - fromMin) / (fromMax - fromMin));
    return toMin + (toMax - toMin) * t;
}

eng::Color Miscellaneous::ColorHEX(std::string_view hex) {
    // This test must come first, as the loop reads hex[0] to hex[5] unchecked.
    if (hex.size() != HEX_COLOR_LENGTH) {
        return eng::Color::Black();
    }
    int bytes[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = eng::text::HexDigit(hex[2 * i]);
        const int low = eng::text::HexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            eng::Log::Error("ColorHEX: '" + std::string(hex) + "' is not six hexadecimal digits");
            return eng::Color::Black();
        }
        // "1A" gives 1 * 16 + 10 = 26.
        bytes[i] = high * 16 + low;
    }
    return eng::Color::FromBytes(bytes[0], bytes[1], bytes[2]);
}

void Miscellaneous::ReportOutside(int rows, int columns, int x, int y, int xLength, int yLength) {
    eng::Log::Error("PopulateArea: rows " + std::to_string(y) + "+" + std::to_string(yLength) + ", columns " +
                    std::to_string(x) + "+" + std::to_string(xLength) + " reach outside a grid of " +
                    std::to_string(rows) + "x" + std::to_string(columns) + "; only the cells inside were set");
}

void Miscellaneous::ReportMissingParent() {
    eng::Log::Error("FindComponentsInChildrenWithTag: no parent given");
}

} // namespace BrineFramework
