// Effect templates by asset path, kept inactive in the scene, and the copies made of them for tiles.
#include "game/board/effects/EffectFactory.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/CrateTileEffect.h"
#include "game/board/effects/GoldenTreeEffect.h"
#include "game/board/effects/IceTileEffect.h"
#include "game/board/effects/LinkedTileEffect.h"
#include "game/board/effects/UnknownTileEffect.h"

namespace board::effects {

namespace {

// Keeps one loaded template per asset path under an inactive holder node and clones it under tiles
// on request. Template, MakeEffect and InitTemplates all go through Find, which returns the living
// template or loads, stores and initialises a new one. ApplyEffect goes one step further than
// MakeEffect and hands the copy to the tile. RegisterComponents makes the component types known,
// so it belongs before the first load. UnloadTemplates empties the shared store, after which the
// next request starts from the assets again.
constexpr const char* HOLDER_NAME = "[TileEffectTemplates]";

/// Only weak refs: the templates live in the scene and go with it; a later use loads them again.
struct Store {
    eng::Ref<eng::Node> holder; ///< inactive, so templates run no hooks
    eng::OrderedMap<std::string, eng::Ref<TileEffect>> templates;
};

// A function-local static is built on first use, so the store does not depend on the order in
// which globals are initialised.
Store& S() {
    static Store store;
    return store;
}

// Makes a new holder on first use and again whenever the old one has been destroyed with its
// scene. It is deactivated before it is returned, so no template is ever built under an active
// parent here.
eng::Node* Holder() {
    Store& s = S();
    if (eng::Node* holder = s.holder.GetAlive()) {
        return holder;
    }
    eng::Node* holder = eng::Node::Create(HOLDER_NAME);
    holder->SetActive(false);
    s.holder = holder;
    return holder;
}

TileEffect* Load(const std::string& path) {
    eng::Result<eng::json::Json> doc = eng::Assets::LoadJson(path);
    if (!doc.ok()) {
        // The path may come with or without its extension: "fx/crate" is tried as it stands, then
        // as "fx/crate.json". If both fail, the logged error is that of the second try.
        doc = eng::Assets::LoadJson(path + ".json");
    }
    if (!doc.ok()) {
        eng::Log::Error("tile effect template " + path + ": " + doc.error());
        return nullptr;
    }
    eng::Node* node = eng::InstantiateFromJson(doc.value(), Holder(), path);
    if (node == nullptr) {
        return nullptr; // the data error is logged by the loader
    }
    TileEffect* effect = node->GetComponent<TileEffect>();
    if (effect == nullptr) {
        eng::Log::Error("tile effect template " + path + ": the root node has no effect component");
        // The node already hangs under the holder, so it has to be destroyed or it would stay
        // there unused.
        eng::Destroy(node);
        return nullptr;
    }
    if (const auto name = doc.value().find("name"); name != doc.value().end() && name->is_string()) {
        node->SetName(name->get<std::string>()); // copies are then "<name>(Clone)"
    }
    return effect;
}

/// The loaded template; created tells whether it was loaded (and initialised) by this call.
TileEffect* Find(const std::string& path, bool& created) {
    created = false;
    Store& s = S();
    // An entry can outlive its template because it is only a weak reference. A dead one falls
    // through to a fresh load, which overwrites it below.
    if (const eng::Ref<TileEffect>* known = s.templates.Find(path)) {
        if (TileEffect* alive = known->GetAlive()) {
            return alive;
        }
    }
    TileEffect* effect = Load(path);
    if (effect == nullptr) {
        // Drops a dead entry left under this path. The failure itself is not remembered, so the
        // next request tries the asset again.
        s.templates.Erase(path);
        return nullptr;
    }
    s.templates[path] = effect;
    effect->Init();
    created = true;
    return effect;
}

} // namespace

void RegisterComponents() {
    UnknownTileEffect::Register();
    CrateTileEffect::Register();
    IceTileEffect::Register();
    GoldenTreeEffect::Register();
    LinkedTileEffect::Register();
}

TileEffect* Template(const TileEffectTemplate& effect) {
    bool created = false;
    return Find(effect.templatePath, created);
}

TileEffect* MakeEffect(const TileEffectTemplate& effect, PebblorBehavior& tile) {
    const TileEffect* original = Template(effect);
    // The visual node is preferred, so the copy follows whatever moves it; a tile without one
    // carries the effect on its own node.
    eng::Node* parent = tile.GetVisualTransform() != nullptr ? tile.GetVisualTransform() : tile.node();
    if (original == nullptr || parent == nullptr) {
        return nullptr;
    }
    eng::Node* copy = eng::Instantiate(*original->node(), parent);
    TileEffect* made = copy != nullptr ? copy->GetComponent<TileEffect>() : nullptr;
    if (made == nullptr) {
        eng::Destroy(copy);
        return nullptr;
    }
    eng::Transform& t = copy->transform();
    // Clears any offset, rotation or scale authored on the template's root, so the copy sits
    // exactly on its parent.
    t.SetLocalPosition(eng::Vec3::Zero());
    t.SetLocalRotation(eng::Quaternion::Identity());
    t.SetLocalScale(eng::Vec3::One());
    // A mismatch is only logged: the copy is still used and keeps the effect type of its own
    // component.
    if (made->effectType != effect.effectType) {
        eng::Log::Warning("tile effect template " + effect.templatePath + ": its component is of effect type " +
                          std::to_string(static_cast<int>(made->effectType)) + ", the database names " +
                          std::to_string(static_cast<int>(effect.effectType)));
    }
    // Set before the tile takes the effect, because LinkedTileEffect::OnCreated reads it to decide
    // which tile is the first of the pair.
    made->linkedTile = &tile;
    return made;
}

TileEffect* ApplyEffect(const TileEffectTemplate& effect, PebblorBehavior& tile) {
    TileEffect* made = MakeEffect(effect, tile);
    if (made == nullptr) {
        return nullptr;
    }
    tile.ApplyEffect(made);
    // Read back from the tile instead of returning made, since the effect may already have been
    // taken off while it was being applied.
    return tile.effect.Get();
}

void InitTemplates(const LevelDatabase& database) {
    for (const TileEffectTemplate& effect : database.TileEffects()) {
        bool created = false;
        // Find has already run Init on a template it loaded just now, so created keeps this pass
        // from doing it twice. Templates that were alive before get Init again, which replaces
        // their static particle handles.
        if (TileEffect* loaded = Find(effect.templatePath, created); loaded != nullptr && !created) {
            loaded->Init(); // a registry made since the load needs the particles again
        }
    }
}

void UnloadTemplates() {
    Store& s = S();
    for (const auto& [path, ref] : s.templates) {
        if (TileEffect* effect = ref.GetAlive()) {
            // Unload has to run while the effects still exist; destroying the holder below takes
            // every template under it along. Copies made for tiles hang under the tiles and are
            // not touched here.
            effect->Unload();
        }
    }
    s.templates.Clear();
    if (eng::Node* holder = s.holder.GetAlive()) {
        eng::Destroy(holder);
    }
    s.holder.Reset();
}

} // namespace board::effects
