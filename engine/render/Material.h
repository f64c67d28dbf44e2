// Materials: a shader asset with named float and vector property values, read by the renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "engine/core/Vector.h"
#include "engine/render/MaterialShader.h"

namespace eng {

/// Values set on the material win over the shader's defaults. Setting a property the shader does
/// not declare keeps the value and warns once per property; non-finite values are refused.
class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader);
    /// A material of the shader asset at the path, or nullptr (logged) when it cannot be loaded.
    [[nodiscard]] static std::shared_ptr<Material> Create(std::string_view shaderAssetPath);

    [[nodiscard]] const Shader* shader() const { return m_shader.get(); }
    [[nodiscard]] const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    void SetFloat(std::string_view property, float value);
    void SetVector(std::string_view property, Vec4 value);
    void SetColor(std::string_view property, const Color& color) {
        SetVector(property, {color.r, color.g, color.b, color.a});
    }
    /// The value set, else the shader's default, else 0. A vector property reads as its x.
    [[nodiscard]] float GetFloat(std::string_view property) const;
    /// The value set, else the shader's default, else zero. A float property reads as (f, 0, 0, 0).
    [[nodiscard]] Vec4 GetVector(std::string_view property) const;
    /// Declared by the shader or set on the material.
    [[nodiscard]] bool HasProperty(std::string_view property) const;
    /// Grows with every change, so the renderer knows when to upload the values again.
    [[nodiscard]] std::uint64_t version() const { return m_version; }
    [[nodiscard]] const OrderedMap<std::string, Shader::Value>& values() const { return m_values; }

private:
    void Set(std::string_view property, Shader::Value value);
    [[nodiscard]] const Shader::Value* Lookup(std::string_view property) const;

    std::shared_ptr<const Shader> m_shader;
    std::string m_name;
    OrderedMap<std::string, Shader::Value> m_values;
    OrderedMap<std::string, bool> m_warned;
    std::uint64_t m_version = 0;
};

} // namespace eng
