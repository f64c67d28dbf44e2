// A record of five character attributes, added and subtracted field by field.
#pragma once

namespace app {

// Holds five float attributes as one value whose sums and differences are new records, leaving
// both operands unchanged. Nothing is clamped, so taking strength 5 from strength 3 gives -2.
struct RoleProperty {
    float strength = 0.0f;
    float intelligence = 0.0f;
    float agility = 0.0f;
    float constitution = 0.0f;
    float criticalRate = 0.0f;

    constexpr RoleProperty() = default;
    constexpr RoleProperty(float strengthIn, float intelligenceIn, float agilityIn, float constitutionIn,
                           float criticalRateIn)
        : strength(strengthIn), intelligence(intelligenceIn), agility(agilityIn), constitution(constitutionIn),
          criticalRate(criticalRateIn) {}

    // Only declared here, because a constexpr member of the class's own type needs the class to be
    // complete; the definition below the class supplies the constant.
    static const RoleProperty Zero;

    [[nodiscard]] constexpr RoleProperty operator+(const RoleProperty& o) const {
        return {strength + o.strength, intelligence + o.intelligence, agility + o.agility,
                constitution + o.constitution, criticalRate + o.criticalRate};
    }
    [[nodiscard]] constexpr RoleProperty operator-(const RoleProperty& o) const {
        return {strength - o.strength, intelligence - o.intelligence, agility - o.agility,
                constitution - o.constitution, criticalRate - o.criticalRate};
    }
    // Floats are compared exactly, so results rounded differently are unequal.
    [[nodiscard]] constexpr bool operator==(const RoleProperty&) const = default;
};

inline constexpr RoleProperty RoleProperty::Zero{};

} // namespace app
