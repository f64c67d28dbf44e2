// A tile's grid position {x, y, layerId} and the four grid directions; layer 0 is the top layer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace board {

enum class Direction : int { Up = 0, Right = 1, Down = 2, Left = 3 };

/// Two integers, used for grid sizes (columns, rows) and grid offsets.
struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

struct ElementPosition {
    int x = -1;
    int y = -1;
    int layerId = -1;

    constexpr ElementPosition() = default;
    constexpr ElementPosition(int xIn, int yIn, int layerIdIn) : x(xIn), y(yIn), layerId(layerIdIn) {}
    /// x and y of position, on another layer.
    constexpr ElementPosition(const ElementPosition& position, int layerIdIn)
        : x(position.x), y(position.y), layerId(layerIdIn) {}
    constexpr ElementPosition(const ElementPosition&) = default;
    constexpr ElementPosition& operator=(const ElementPosition&) = default;

    static const ElementPosition Empty;
    /// Offsets by Direction: Up (0, -1), Right (1, 0), Down (0, 1), Left (-1, 0).
    static constexpr std::array<Vector2Int, 4> DIRECTION_OFFSET = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};

    [[nodiscard]] constexpr bool IsEmpty() const { return x == -1 || y == -1 || layerId == -1; }

    [[nodiscard]] ElementPosition Neighbour(Direction direction) const;
    [[nodiscard]] ElementPosition UpNeighbourPos() const { return Neighbour(Direction::Up); }
    [[nodiscard]] ElementPosition RightNeighbourPos() const { return Neighbour(Direction::Right); }
    [[nodiscard]] ElementPosition BottomNeighbourPos() const { return Neighbour(Direction::Down); }
    [[nodiscard]] ElementPosition LeftNeighbourPos() const { return Neighbour(Direction::Left); }

    /// x and y only; layerId is not compared.
    [[nodiscard]] constexpr bool Equals(const ElementPosition& other) const { return x == other.x && y == other.y; }
    [[nodiscard]] constexpr bool Equals(int xIn, int yIn) const { return x == xIn && y == yIn; }

    /// y + (x + y)(x + y + 1) / 2 in wrapping 32-bit arithmetic; layerId is not used.
    [[nodiscard]] int GetHashCode() const;
    /// "(x:{0}, y:{1}, layerId:{2})".
    [[nodiscard]] std::string ToString() const;
    /// All three coordinates equal (Equals leaves the layer out).
    constexpr bool operator==(const ElementPosition&) const = default;
};

inline constexpr ElementPosition ElementPosition::Empty{-1, -1, -1};

/// x and y added; keeps the left operand's layer.
[[nodiscard]] ElementPosition operator+(const ElementPosition& a, const ElementPosition& b);
/// x and y moved by the vector; the result is on layer 0.
[[nodiscard]] ElementPosition operator+(const ElementPosition& a, Vector2Int offset);
[[nodiscard]] ElementPosition operator-(const ElementPosition& a, Vector2Int offset);

/// Hashes by GetHashCode and compares with Equals, as the position's own identity does.
struct ElementPositionHash {
    std::size_t operator()(const ElementPosition& p) const { return static_cast<std::size_t>(p.GetHashCode()); }
};
struct ElementPositionEqual {
    bool operator()(const ElementPosition& a, const ElementPosition& b) const { return a.Equals(b); }
};

} // namespace board

namespace board {

using ElementPosition = board::ElementPosition;

} // namespace board
