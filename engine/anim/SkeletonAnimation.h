// The skeletal-animation view stand-in: clips played on numbered tracks, a setup pose and skins,
// drawn as the current clip's sprite or the still frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/scene/Component.h"

namespace eng {

/// Scene JSON (type "SkeletonAnimation"): {"skeletonData": "Assets/GameRes/Spine/door", "skin":
/// "default", "animationName": "Main_Idle", "loop": true, "timeScale": 1}. Advances with scaled
/// time while enabled on an active node; Update(0) applies the tracks at once.
class SkeletonAnimation : public Component {
public:
    static constexpr const char* TYPE_NAME = "SkeletonAnimation";
    static bool Register();

    SkeletonAnimation() = default;
    /// A copy shares the data and settings and plays nothing yet.
    SkeletonAnimation(const SkeletonAnimation& other);

    void SetData(std::shared_ptr<const SkeletonData> data);
    [[nodiscard]] const SkeletonData* data() const { return m_data.get(); }

    /// Plays the clip from its start on the track, ending what played there (End, no Complete).
    /// Unknown names still give an entry, which completes on its first update (logged).
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    /// The play on the track, or nullptr.
    [[nodiscard]] std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    /// Ends the play on the track; without other tracks the view shows the still frame.
    void ClearTrack(int track);
    void ClearTracks();
    /// Shows the still frame until the next update applies the tracks.
    void SetToSetupPose() { m_setupPose = true; }
    /// Advances every track by dt seconds times the view's time scale and applies them.
    void Update(float dt);

    [[nodiscard]] float timeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale >= 0.0f ? scale : 1.0f; }
    /// False (logged) for a skin the data does not have.
    bool SetSkin(std::string_view name);
    [[nodiscard]] const std::string& skin() const { return m_skin; }

    /// What is drawn: the frame of the highest track showing one, else the still frame.
    [[nodiscard]] std::string CurrentSprite() const;

    template <class V> void VisitFields(V& v) {
        v("skeletonData", m_dataPath);
        v("skin", m_skin);
        v("animationName", m_startAnimation);
        v("loop", m_startLoop);
        v("timeScale", m_timeScale);
    }
    void OnFieldsLoaded();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::string m_dataPath;
    std::string m_skin = "default";
    std::string m_startAnimation;
    bool m_startLoop = true;
    float m_timeScale = 1.0f;
    bool m_setupPose = true;
    std::vector<std::shared_ptr<TrackEntry>> m_tracks;
};

} // namespace eng
