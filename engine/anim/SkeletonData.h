// The data of a skeletal animation stand-in: its clips by name, its skins and its still frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Result.h"

namespace eng {

/// JSON: {"setup": "door_closed", "skins": ["default"],
///        "animations": [{"name": "Play_In", "duration": 1.2, "frames": ["door_0", "door_1"]}]}
/// Only "animations" is required; each needs a unique name and a finite duration of 0 or more.
class SkeletonData {
public:
    [[nodiscard]] static Result<std::shared_ptr<const SkeletonData>> FromJson(const nlohmann::ordered_json& json);
    /// Reads "Assets/GameRes/..." through the asset store; errors name the asset.
    [[nodiscard]] static Result<std::shared_ptr<const SkeletonData>> Load(std::string_view assetPath);

    [[nodiscard]] std::shared_ptr<const AnimationClip> FindAnimation(std::string_view name) const;
    [[nodiscard]] const std::vector<std::shared_ptr<const AnimationClip>>& animations() const { return m_clips; }
    [[nodiscard]] const std::vector<std::string>& skins() const { return m_skins; }
    [[nodiscard]] bool HasSkin(std::string_view name) const;
    /// The sprite of the setup pose; empty when none.
    [[nodiscard]] const std::string& setupFrame() const { return m_setup; }

    void AddAnimation(AnimationClip clip) { m_clips.push_back(std::make_shared<const AnimationClip>(std::move(clip))); }
    void AddSkin(std::string name) { m_skins.push_back(std::move(name)); }
    void SetSetupFrame(std::string sprite) { m_setup = std::move(sprite); }

private:
    std::vector<std::shared_ptr<const AnimationClip>> m_clips;
    std::vector<std::string> m_skins{"default"};
    std::string m_setup;
};

} // namespace eng
