/*
 * Registers the particle component under its type name and carries its duration between scene JSON
 * and the object.
 */
#include "kit/effects/Particle.h"

#include "engine/scene/ComponentRegistry.h"

namespace kit {

namespace {

using Json = nlohmann::ordered_json;

void LoadFields(Particle& p, const Json& json, eng::LoadContext& ctx) {
    // Without a numeric duration the component keeps the value it has, 1 second when new.
    if (auto it = json.find("duration"); it != json.end()) {
        if (it->is_number()) {
            p.SetDuration(it->get<float>());
        } else {
            ctx.Warn("field duration is not a number");
        }
    }
}

void SaveFields(const Particle& p, Json& json, eng::SaveContext&) {
    json["duration"] = p.duration();
}

} // namespace

bool Particle::Register() {
    return eng::RegisterComponent<Particle>(TYPE_NAME, &LoadFields, &SaveFields);
}

} // namespace kit
