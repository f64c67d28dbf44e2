// The kit's floating texts: a label copied from a template rises and pops at a place, then goes back
// to its pool.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace kit {

class Pool;

struct FloatingTextSettings {
    std::string name;
    eng::Node* prefab = nullptr; ///< holds a UI text somewhere in its tree
    int poolSize = 2;
    eng::Vec3 offset{0.0f, 1.0f, 0.0f}; ///< world distance risen over the duration
    float duration = 1.0f;              ///< seconds of scaled time
    float popDuration = 0.2f;           ///< seconds of the scale pop at the start
};

/// One per game scene, on the game controller's node; the statics reach the live instance.
class FloatingTextController final : public eng::Component {
public:
    FloatingTextController() = default;
    /// A copy starts with no kinds of text.
    FloatingTextController(const FloatingTextController& other) : eng::Component(other) {}

    [[nodiscard]] static FloatingTextController* instance();

    /// The game's set-up call; spawning works from creation on.
    void Init() {}
    /// A kind of floating text; a name already added is replaced. False without a template.
    bool AddCase(const FloatingTextSettings& settings);

    /// Shows the text at the world position, scaled by scaleMultiplier at the end of its pop; the
    /// node, or nullptr (logged) for an unknown kind or without a live controller.
    static eng::Node* SpawnFloatingText(std::string_view name, std::string text, eng::Vec3 position,
                                        float scaleMultiplier = 1.0f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        FloatingTextSettings settings;
        Pool* pool = nullptr;
    };

    eng::Node* Spawn(Entry& entry, std::string text, eng::Vec3 position, float scaleMultiplier);

    std::vector<Entry> m_entries;
};

} // namespace kit
