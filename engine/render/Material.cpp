/*
 * Stores property values over a shared shader's defaults. The setters funnel through Set, which
 * filters values and advances the version, and the getters go through Lookup, which tries the
 * material first and the shader second. A null shader is allowed; then only values set here are
 * found.
 */
#include "engine/render/Material.h"

#include <cmath>

#include "engine/core/Log.h"

namespace eng {

Material::Material(std::shared_ptr<const Shader> shader) : m_shader(std::move(shader)) {
    // The parameter has been moved from, so the member is read instead.
    if (m_shader != nullptr) {
        m_name = m_shader->name();
    }
}

std::shared_ptr<Material> Material::Create(std::string_view shaderAssetPath) {
    auto shader = Shader::Load(shaderAssetPath);
    if (!shader.ok()) {
        Log::Error("Material: " + shader.error());
        return nullptr;
    }
    return std::make_shared<Material>(shader.value());
}

void Material::Set(std::string_view property, Shader::Value value) {
    const bool finite = std::visit(
        [](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
                return std::isfinite(v);
            } else {
                return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
            }
        },
        value);
    const std::string key(property);
    if (!finite) {
        Log::Warning("Material " + m_name + ": non-finite value for " + key + " refused");
        return;
    }
    // TryAdd comes last so that a name is recorded only once it is known to be undeclared.
    if (m_shader != nullptr && !m_shader->HasProperty(key) && m_warned.TryAdd(key, true)) {
        Log::Warning("Material " + m_name + ": the shader has no property " + key);
    }
    m_values.Insert(key, value);
    // Refused values return before this point and leave the version alone; setting an equal value
    // still advances it.
    ++m_version;
}

void Material::SetFloat(std::string_view property, float value) {
    Set(property, value);
}

void Material::SetVector(std::string_view property, Vec4 value) {
    Set(property, value);
}

// The stored type is that of the last setter, not the declared one. A float set over a vector
// default hides the whole vector, so GetVector returns (f, 0, 0, 0).
const Shader::Value* Material::Lookup(std::string_view property) const {
    const std::string key(property);
    if (const Shader::Value* set = m_values.Find(key)) {
        return set;
    }
    return m_shader != nullptr ? m_shader->Default(key) : nullptr;
}

float Material::GetFloat(std::string_view property) const {
    const Shader::Value* v = Lookup(property);
    if (v == nullptr) {
        return 0.0f;
    }
    return std::holds_alternative<float>(*v) ? std::get<float>(*v) : std::get<Vec4>(*v).x;
}

Vec4 Material::GetVector(std::string_view property) const {
    const Shader::Value* v = Lookup(property);
    if (v == nullptr) {
        return {};
    }
    return std::holds_alternative<Vec4>(*v) ? std::get<Vec4>(*v) : Vec4{std::get<float>(*v), 0.0f, 0.0f, 0.0f};
}

bool Material::HasProperty(std::string_view property) const {
    return Lookup(property) != nullptr;
}

} // namespace eng
