// Fuzz target: any text as a scene document ({"name", "nodes"}) or a view asset (one node object), built
// through the component registry as the game registers it; a built tree saves, and its save builds the
// same tree again.
#include "FuzzSupport.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "framework/FrameworkComponents.h"
#include "game/GameComponents.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

void RoundTrip(const Json& saved) {
    std::string error;
    std::unique_ptr<eng::Node> again = eng::SceneLoader::BuildTree(saved, "fuzz (saved)", error);
    if (again == nullptr) {
        fuzz::Fail("a saved tree does not build");
    }
    if (eng::SceneLoader::SaveTree(*again) != saved) {
        fuzz::Fail("a tree changes on a round trip");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        fuzz::SetUpOnce();
        BrineFramework::FrameworkComponents::Register();
        GameComponents::Register();
        return true;
    }();
    (void)registered;
    const Json json = Json::parse(fuzz::Text(data, size), nullptr, false);
    if (!json.is_object()) {
        return 0;
    }
    std::string error;
    if (json.contains("nodes")) {
        std::unique_ptr<eng::Scene> scene = eng::SceneLoader::BuildScene({"fuzz", json}, error);
        if (scene != nullptr) {
            (void)eng::SceneLoader::SaveScene(*scene);
        }
        return 0;
    }
    std::unique_ptr<eng::Node> tree = eng::SceneLoader::BuildTree(json, "fuzz", error);
    if (tree != nullptr) {
        RoundTrip(eng::SceneLoader::SaveTree(*tree));
    }
    return 0;
}
