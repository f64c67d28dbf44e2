// Shader assets as materials see them: a name and the vector and float properties it declares,
// with their defaults. The drawing code of a shader belongs to the renderer.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/OrderedMap.h"
#include "engine/core/Result.h"
#include "engine/core/Vector.h"

namespace eng {

/// A shader asset is a JSON file under "Assets/GameRes/Shaders/":
///   {"name": "Guide/Circle", "properties": {"_Center": [0, 0, 0, 0], "_Slider": 0}}
/// A number declares a float property, a list of up to four numbers a vector property.
class Shader {
public:
    using Value = std::variant<float, Vec4>;

    [[nodiscard]] static Result<std::shared_ptr<const Shader>> FromJson(const nlohmann::ordered_json& json);
    /// Loads through the asset store, cached by the resolved file; errors name the asset.
    [[nodiscard]] static Result<std::shared_ptr<const Shader>> Load(std::string_view assetPath);
    /// Forgets the cache (tests).
    static void ClearCache();

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] bool HasProperty(std::string_view property) const;
    /// The declared default, or nullptr for an undeclared property.
    [[nodiscard]] const Value* Default(std::string_view property) const;
    [[nodiscard]] const OrderedMap<std::string, Value>& properties() const { return m_properties; }

private:
    std::string m_name;
    OrderedMap<std::string, Value> m_properties;
};

} // namespace eng
