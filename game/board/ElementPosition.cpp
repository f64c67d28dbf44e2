/*
 * Steps between grid positions, adds and subtracts offsets, and turns a position into a hash or
 * text.
 */
#include "game/board/ElementPosition.h"

namespace board {

// Stays on the same layer.
ElementPosition ElementPosition::Neighbour(Direction direction) const {
    const Vector2Int offset = DIRECTION_OFFSET[static_cast<std::size_t>(direction)];
    return {x + offset.x, y + offset.y, layerId};
}

int ElementPosition::GetHashCode() const {
    // Unsigned arithmetic wraps like C# unchecked int; the division truncates toward zero on the signed value.
    const auto u = [](int v) { return static_cast<std::uint32_t>(v); };
    // For x 1 and y 2: sum 3, product 12, half 6, hash 8. The layer is left out, so stacked
    // positions share a hash.
    const std::uint32_t sum = u(x) + u(y);
    const auto product = static_cast<std::int32_t>(sum * (sum + 1u));
    const std::int32_t half = product / 2;
    return static_cast<std::int32_t>(u(y) + static_cast<std::uint32_t>(half));
}

std::string ElementPosition::ToString() const {
    return "(x:" + std::to_string(x) + ", y:" + std::to_string(y) + ", layerId:" + std::to_string(layerId) + ")";
}

// Keeps the left operand's layer.
ElementPosition operator+(const ElementPosition& a, const ElementPosition& b) {
    return {a.x + b.x, a.y + b.y, a.layerId};
}

// The result is on layer 0, unlike Neighbour.
ElementPosition operator+(const ElementPosition& a, Vector2Int offset) {
    return {a.x + offset.x, a.y + offset.y, 0};
}

ElementPosition operator-(const ElementPosition& a, Vector2Int offset) {
    return {a.x - offset.x, a.y - offset.y, 0};
}

} // namespace board
