/*
 * Turns JSON into shared, read-only skeleton data and looks up clips and skins by name. Load
 * fetches the asset and hands it to FromJson, which fills a fresh object through ReadStrings and
 * ReadClip. The first problem stops the reading, and a message is passed up with more context at
 * each level, so callers get either complete data or an error.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Assets.h"

namespace eng {

namespace {

using Json = nlohmann::ordered_json;
using DataResult = Result<std::shared_ptr<const SkeletonData>>;

// A missing key succeeds and leaves out untouched, which is how skins keep their "default" entry.
// A list that is present replaces the contents, so an empty "skins" list leaves no skins.
bool ReadStrings(const Json& json, const char* key, std::vector<std::string>& out, std::string& error) {
    auto it = json.find(key);
    if (it == json.end()) {
        return true;
    }
    if (!it->is_array()) {
        error = std::string(key) + " is not a list";
        return false;
    }
    out.clear();
    for (const Json& item : *it) {
        if (!item.is_string()) {
            error = std::string(key) + " holds something that is not a text";
            return false;
        }
        out.push_back(item.get<std::string>());
    }
    return true;
}

bool ReadClip(const Json& json, std::size_t index, AnimationClip& clip, std::string& error) {
    // Prefixes give messages such as "animation 0: Idle: frames is not a list", so a bad entry can
    // be found by its place in the list.
    const std::string where = "animation " + std::to_string(index) + ": ";
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
        error = where + "needs a name";
        return false;
    }
    clip.name = json["name"].get<std::string>();
    if (!json.contains("duration") || !json["duration"].is_number()) {
        error = where + clip.name + " needs a duration";
        return false;
    }
    clip.duration = json["duration"].get<float>();
    // NaN and infinity are refused because TrackEntry divides by the duration. Zero passes, and
    // such a clip completes on its first update.
    if (!std::isfinite(clip.duration) || clip.duration < 0.0f) {
        error = where + clip.name + " has a duration below 0";
        return false;
    }
    // A "loop" that is not a boolean is ignored and the clip keeps its default, unlike a bad name
    // or duration, which fails the load.
    if (auto loop = json.find("loop"); loop != json.end() && loop->is_boolean()) {
        clip.loop = loop->get<bool>();
    }
    if (!ReadStrings(json, "frames", clip.frames, error)) {
        error = where + clip.name + ": " + error;
        return false;
    }
    return true;
}

} // namespace

DataResult SkeletonData::FromJson(const Json& json) {
    if (!json.is_object() || !json.contains("animations") || !json["animations"].is_array()) {
        return DataResult::Fail("skeleton data needs a list of animations");
    }
    auto data = std::make_shared<SkeletonData>();
    std::string error;
    if (!ReadStrings(json, "skins", data->m_skins, error)) {
        return DataResult::Fail(error);
    }
    if (auto setup = json.find("setup"); setup != json.end() && setup->is_string()) {
        data->m_setup = setup->get<std::string>();
    }
    const Json& list = json["animations"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        AnimationClip clip;
        if (!ReadClip(list[i], i, clip, error)) {
            return DataResult::Fail(error);
        }
        // FindAnimation returns the first match, so a second clip of the same name could never be
        // reached.
        if (data->FindAnimation(clip.name) != nullptr) {
            return DataResult::Fail("animation " + clip.name + " is given twice");
        }
        data->AddAnimation(std::move(clip));
    }
    return DataResult::Ok(std::move(data));
}

DataResult SkeletonData::Load(std::string_view assetPath) {
    Result<Json> json = Assets::LoadJson(assetPath);
    if (!json.ok()) {
        return DataResult::Fail(json.error());
    }
    DataResult data = FromJson(json.value());
    if (!data.ok()) {
        return DataResult::Fail(std::string(assetPath) + ": " + data.error());
    }
    return data;
}

std::shared_ptr<const AnimationClip> SkeletonData::FindAnimation(std::string_view name) const {
    // Names are compared exactly, including case. The returned pointer shares ownership, so a
    // playing clip outlives the data it came from.
    auto it = std::find_if(m_clips.begin(), m_clips.end(), [name](const auto& c) { return c->name == name; });
    return it != m_clips.end() ? *it : nullptr;
}

bool SkeletonData::HasSkin(std::string_view name) const {
    return std::find(m_skins.begin(), m_skins.end(), name) != m_skins.end();
}

} // namespace eng
