// The picture behind the board: fills the camera view, chosen by the level's row of the background table.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"
#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "framework/ui/GPViewBase.h"

namespace eng {
class Camera;
class Sprite;
class SpriteRenderer;
} // namespace eng

namespace board {

/// Created once by the level controller from a background view asset and kept for the whole scene; each
/// level load refreshes its picture and scale. Pictures it loads are its own and are released with it.
class BackgroundBehavior : public BrineFramework::GPViewBase {
public:
    static constexpr const char* TYPE_NAME = "BackgroundBehavior";
    static constexpr const char* BG_FOLDER = "SceneBg";
    static constexpr const char* BG_PREFIX = "bg_";
    /// How far the picture reaches beyond the view, on both axes.
    static constexpr float BG_SCALE = 1.5234375f * 1.01f;
    /// Distance kept in front of the camera's far plane.
    static constexpr float FAR_PLANE_MARGIN = 0.01f;

    BackgroundBehavior() = default;
    /// A copy loads its own pictures.
    BackgroundBehavior(const BackgroundBehavior& other) : GPViewBase(other), spriteRenderer(other.spriteRenderer) {}

    /// Draws the picture; found on the node or below it when the asset does not name it.
    eng::Ref<eng::SpriteRenderer> spriteRenderer;

    /// Full game: the loaded level's picture (an empty path keeps the current one); then the scale.
    void RefreshBg();
    /// The Id of the first background row whose range holds levelIndex + 1; 1 when none.
    [[nodiscard]] static int GetBgId(int levelIndex);

    /// The drawn size that covers a view of height viewHeight and aspect (width / height) with a picture of
    /// proportions pictureRatio (width / height), keeping the proportions.
    [[nodiscard]] static eng::Vec2 CoverSize(float pictureRatio, float viewHeight, float aspect);
    /// Puts the node just before the camera's far plane, facing along the camera, and sizes the picture.
    void FitToCamera(const eng::Camera& camera);

    /// The pictures loaded so far, by asset path.
    [[nodiscard]] std::size_t LoadedPictureCount() const { return m_pictures.Size(); }

    /// Registers the type under TYPE_NAME; safe to call more than once.
    static void Register();

protected:
    void OnViewCreate() override;
    void OnViewDestroy() override;
    void RemapReferences(const eng::CloneMap& map) override;

private:
    [[nodiscard]] eng::SpriteRenderer* FindRenderer();
    /// Shows the picture "bg_" + bgPath of the background folder; an empty path keeps the current one.
    void ShowPicture(const std::string& bgPath);
    /// The picture at the path, loaded once per component; none when it cannot be read (logged).
    [[nodiscard]] std::shared_ptr<const eng::Sprite> LoadPicture(const std::string& assetPath);

    eng::OrderedMap<std::string, std::shared_ptr<const eng::Sprite>> m_pictures;
};

} // namespace board
