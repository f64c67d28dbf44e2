// Conversions of texts into truth values, numbers, arrays, vectors and enumeration members.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Vector.h"
#include "framework/core/TypeName.h"

namespace Core::Tools::MethodExtension {

/// The names of an enumeration's members for ToEnum; specialise for an enumeration that is read
/// by name: `static constexpr std::array<std::pair<std::string_view, E>, N> members = {...};`.
/// Without it, ToEnum reads numbers only.
template <typename E> struct EnumNames { static constexpr std::array<std::pair<std::string_view, E>, 0> members{}; };

/// Numbers are read as the invariant culture writes them; a text that is no number logs
/// "To<Kind> Failed! —— " followed by the text and yields 0. Nothing here throws.
class MethodExtensions {
public:
    /// "1" and "true" in any letter case are true; everything else is false.
    [[nodiscard]] static bool ToBool(std::string_view pString);
    [[nodiscard]] static int ToInt(std::string_view pString);
    [[nodiscard]] static std::int64_t ToLong(std::string_view pString);
    [[nodiscard]] static float ToFloat(std::string_view pString);
    [[nodiscard]] static double ToDouble(std::string_view pString);

    /// An empty text gives no parts; otherwise the parts between separators, empty parts included.
    [[nodiscard]] static std::vector<std::string> ToStringArray(std::string_view pString, char pSplit);
    [[nodiscard]] static std::vector<bool> ToBoolArray(std::string_view pString, char pSplit);
    [[nodiscard]] static std::vector<int> ToIntArray(std::string_view pString, char pSplit);
    [[nodiscard]] static std::vector<std::int64_t> ToLongArray(std::string_view pString, char pSplit);
    [[nodiscard]] static std::vector<float> ToFloatArray(std::string_view pString, char pSplit);
    [[nodiscard]] static std::vector<double> ToDoubleArray(std::string_view pString, char pSplit);

    /// "(x,y,z)": missing components are 0, components past the third are ignored.
    [[nodiscard]] static eng::Vec3 ToVector(std::string_view pString);

    /// The member named or numbered by the text; else the zero value, logged when pLog is set.
    template <typename E>
    requires std::is_enum_v<E>
    [[nodiscard]] static E ToEnum(std::string_view pString, bool pLog) {
        std::string_view text = eng::text::Trim(pString);
        for (const auto& [name, member] : EnumNames<E>::members) {
            if (name == text) {
                return member;
            }
        }
        if (auto number = eng::text::ParseInt64(text)) {
            return static_cast<E>(*number);
        }
        if (pLog) {
            eng::Log::Error("ToEnum<" + BrineFramework::SimpleTypeName<E>() + "> Failed! —— " + std::string(pString));
        }
        return static_cast<E>(0);
    }

    /// The member's integer value.
    template <typename E>
    requires std::is_enum_v<E>
    [[nodiscard]] static int ToInt(E pEnum) { return static_cast<int>(pEnum); }
};

} // namespace Core::Tools::MethodExtension
