/*
 * Parses shader descriptions from JSON and shares the results through a process-wide cache. Load
 * resolves the path, tries the cache, and only then reads the file and passes it to FromJson,
 * which checks each property with ReadValue. Failures come back as results with a message and are
 * not cached, so a later Load tries again.
 */
#include "engine/render/MaterialShader.h"

#include <cmath>
#include <unordered_map>

#include "engine/data/Assets.h"

namespace eng {

namespace {

using Json = nlohmann::ordered_json;
using ShaderResult = Result<std::shared_ptr<const Shader>>;

std::unordered_map<std::string, std::shared_ptr<const Shader>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Shader>> cache;
    return cache;
}

bool ReadValue(const Json& j, Shader::Value& out) {
    if (j.is_number()) {
        const float f = j.get<float>();
        out = f;
        // Tested after narrowing to float, since a JSON number can be finite as a double yet too
        // large for a float.
        return std::isfinite(f);
    }
    if (!j.is_array() || j.empty() || j.size() > 4) {
        return false;
    }
    // Unlisted components stay 0, so [0.5, 0.25] becomes (0.5, 0.25, 0, 0). A one-element list is
    // still a vector, not a float.
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<float>())) {
            return false;
        }
        v[i] = j[i].get<float>();
    }
    out = Vec4{v[0], v[1], v[2], v[3]};
    return true;
}

} // namespace

ShaderResult Shader::FromJson(const Json& json) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
        return ShaderResult::Fail("a shader needs a name");
    }
    auto shader = std::make_shared<Shader>();
    shader->m_name = json["name"].get<std::string>();
    if (auto props = json.find("properties"); props != json.end()) {
        if (!props->is_object()) {
            return ShaderResult::Fail("shader " + shader->m_name + ": properties is not an object");
        }
        for (const auto& [key, value] : props->items()) {
            Value v;
            if (!ReadValue(value, v)) {
                // One bad property rejects the whole shader, whereas a missing properties object
                // is accepted.
                return ShaderResult::Fail("shader " + shader->m_name + ": property " + key +
                                          " is neither a number nor a list of up to four numbers");
            }
            shader->m_properties.Insert(key, v);
        }
    }
    return ShaderResult::Ok(std::move(shader));
}

ShaderResult Shader::Load(std::string_view assetPath) {
    const std::optional<std::filesystem::path> file = Assets::Resolve(assetPath);
    if (!file) {
        return ShaderResult::Fail(std::string(assetPath) + ": no shader asset");
    }
    // Keyed by resolved file, so different asset paths leading to the same file share one shader.
    const std::string key = file->string();
    if (auto it = Cache().find(key); it != Cache().end()) {
        return ShaderResult::Ok(it->second);
    }
    Result<Json> json = Assets::LoadJson(assetPath);
    if (!json.ok()) {
        return ShaderResult::Fail(json.error());
    }
    ShaderResult shader = FromJson(json.value());
    if (!shader.ok()) {
        return ShaderResult::Fail(std::string(assetPath) + ": " + shader.error());
    }
    Cache()[key] = shader.value();
    return shader;
}

void Shader::ClearCache() {
    // Shaders still held by materials stay alive; the next Load builds a new object.
    Cache().clear();
}

bool Shader::HasProperty(std::string_view property) const {
    return Default(property) != nullptr;
}

const Shader::Value* Shader::Default(std::string_view property) const {
    // The pointer refers into this shader's own map, so it must not outlive the shader.
    return m_properties.Find(std::string(property));
}

} // namespace eng
