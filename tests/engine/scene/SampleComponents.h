// Registered test components with fields and node references, for scene and copy tests.
#pragma once

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace engtest {

/// Fields through load and save functions; target is a node reference by path.
class Label : public eng::Component {
public:
    std::string text;
    int size = 12;
    eng::Ref<eng::Node> target;
    int awakes = 0;

    void Awake() override { ++awakes; }
};

/// No load or save: copied with its copy constructor, its ref remapped.
class Pointer : public eng::Component {
public:
    int value = 0;
    eng::Ref<eng::Node> target;

protected:
    void RemapReferences(const eng::CloneMap& map) override { target = map.Map(target); }
};

inline void RegisterSampleComponents() {
    using Json = nlohmann::ordered_json;
    eng::RegisterComponent<Label>(
        "Label",
        [](Label& c, const Json& j, eng::LoadContext& ctx) {
            if (j.contains("text")) {
                if (!j["text"].is_string()) {
                    ctx.Fail("\"text\" must be a string");
                    return;
                }
                c.text = j["text"].get<std::string>();
            }
            c.size = j.value("size", c.size);
            if (j.contains("target")) {
                eng::Ref<Label> self = &c;
                ctx.ResolveNode(j["target"].get<std::string>(), [self](eng::Node* n) {
                    if (Label* l = self.Get()) {
                        l->target = n;
                    }
                });
            }
        },
        [](const Label& c, Json& j, eng::SaveContext& ctx) {
            j["text"] = c.text;
            j["size"] = c.size;
            if (auto path = ctx.PathOf(c.target.Get())) {
                j["target"] = *path;
            }
        });
    eng::RegisterComponent<Pointer>("Pointer");
}

} // namespace engtest
