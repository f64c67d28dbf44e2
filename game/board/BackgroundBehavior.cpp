// The level background: placement before the camera's far plane, the covering size and the level's picture.
#include "game/board/BackgroundBehavior.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/camera/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "game/app/ConfigHelper.h"
#include "game/app/config/Tables.h"
#include "game/app/data/GameData.h"
#include "game/app/data/StoryBookData.h"
#include "game/board/LevelController.h"

using app::ConfigHelper;
using app::GameData;
using app::StoryBookData;

namespace board {

void BackgroundBehavior::Register() {
    eng::RegisterComponent<BackgroundBehavior>(TYPE_NAME);
}

void BackgroundBehavior::OnViewCreate() {
    (void)FindRenderer();
    const eng::Camera* camera = eng::Camera::main();
    if (camera == nullptr) {
        eng::Log::Warning("BackgroundBehavior: no main camera; the background stays where its asset put it");
        return;
    }
    FitToCamera(*camera);
}

void BackgroundBehavior::OnViewDestroy() {
    // The renderer is freed with the node; dropping the cache entries lets the pictures go with it.
    for (const auto& [path, picture] : m_pictures) {
        eng::TextureCache::Release(path);
    }
    // Drops the component's own share of the sprites as well; a later LoadPicture would go to the
    // texture cache again.
    m_pictures.Clear();
}

void BackgroundBehavior::RemapReferences(const eng::CloneMap& map) {
    // The copy constructor takes over the source's reference, so a clone has to translate it
    // through the map to draw with its own renderer.
    spriteRenderer = map.Map(spriteRenderer);
}

eng::SpriteRenderer* BackgroundBehavior::FindRenderer() {
    // An assigned or earlier found renderer wins. Otherwise the node and its children are searched
    // and the result is remembered, so the search is repeated only while nothing is found or the
    // reference has gone null.
    if (eng::SpriteRenderer* found = spriteRenderer.Get()) {
        return found;
    }
    if (node() == nullptr) {
        return nullptr;
    }
    eng::SpriteRenderer* found = node()->GetComponentInChildren<eng::SpriteRenderer>(true);
    spriteRenderer = found;
    return found;
}

eng::Vec2 BackgroundBehavior::CoverSize(float pictureRatio, float viewHeight, float aspect) {
    // The negated comparison also catches NaN. A ratio of 0 comes from FitToCamera when the
    // picture has no height; the view's own size is used then, which avoids a division by zero.
    if (!(pictureRatio > 0.0f)) {
        return {viewHeight * aspect, viewHeight};
    }
    // The view is wider than the picture, so the width decides and the height overflows. View
    // height 10, aspect 2 and ratio 1.5 give 20 wide and 20 / 1.5 = 13.3 high. In the other case
    // the height decides: aspect 0.5 and ratio 0.75 give 7.5 by 10 for a view 5 wide.
    if (aspect > pictureRatio) {
        return {viewHeight * aspect, viewHeight * aspect / pictureRatio};
    }
    return {viewHeight * pictureRatio, viewHeight};
}

void BackgroundBehavior::FitToCamera(const eng::Camera& camera) {
    const eng::Transform& view = camera.transform();
    eng::Transform& own = transform();
    // Behind everything else the camera can see, yet short of the far plane by the margin, since
    // geometry at or beyond that plane may be clipped.
    own.SetPosition(view.position() + view.forward() * (camera.farClipPlane() - FAR_PLANE_MARGIN));
    own.SetRotation(view.rotation());

    eng::SpriteRenderer* renderer = FindRenderer();
    if (renderer == nullptr || renderer->sprite() == nullptr) {
        eng::Log::Warning("BackgroundBehavior: no picture to size on '" + node()->name() + "'");
        return;
    }
    const eng::RectF rect = renderer->sprite()->rect();
    const float ratio = rect.height > 0.0f ? rect.width / rect.height : 0.0f;
    // A simple renderer draws the sprite's own size; a sliced one with no borders stretches it to the size.
    if (renderer->drawMode() == eng::SpriteRenderer::DrawMode::Simple) {
        renderer->SetDrawMode(eng::SpriteRenderer::DrawMode::Sliced);
    }
    // orthographicSize is half the view's height, hence the factor 2.
    renderer->SetSize(CoverSize(ratio, 2.0f * camera.orthographicSize(), camera.aspect()));
}

std::shared_ptr<const eng::Sprite> BackgroundBehavior::LoadPicture(const std::string& assetPath) {
    if (const std::shared_ptr<const eng::Sprite>* cached = m_pictures.Find(assetPath)) {
        return *cached;
    }
    std::shared_ptr<const eng::Sprite> sprite = eng::Sprite::FromTexture(eng::TextureCache::Load(assetPath));
    // A failure is not stored, so the next request for the same path tries to load it again.
    if (sprite == nullptr) {
        return nullptr; // the texture cache logged it
    }
    m_pictures.Insert(assetPath, sprite);
    return sprite;
}

void BackgroundBehavior::RefreshBg() {
    // Outside the full game the picture is left alone and only the scale below is applied.
    if (GameData::BFromStartScene()) {
        const StoryBookData* book = GameData::StoryBook();
        if (book != nullptr) {
            ShowPicture(book->GetBgPathByLevelIndex(LevelController::LoadedLevelIndex));
        } else {
            eng::Log::Warning("BackgroundBehavior: no story-book data; the picture stays");
        }
    }
    // Set as an absolute value, so refreshing on each level load does not add up. It multiplies
    // the size chosen by FitToCamera: BG_SCALE is about 1.539, so a covering height of 10 is drawn
    // about 15.4 high. The picture is flat, so z plays no part.
    transform().SetLocalScale({BG_SCALE, BG_SCALE, 0.0f});
}

void BackgroundBehavior::ShowPicture(const std::string& bgPath) {
    if (bgPath.empty()) {
        return;
    }
    eng::SpriteRenderer* renderer = FindRenderer();
    if (renderer == nullptr) {
        eng::Log::Warning("BackgroundBehavior: no sprite renderer on '" + node()->name() + "'");
        return;
    }
    // A missing or unreadable picture is logged by the loaders and keeps the current one.
    const std::string assetPath = LoadBgSprite(BG_FOLDER, BG_PREFIX + bgPath);
    // An empty path skips the load, and a null picture skips SetSprite, so the renderer is never
    // given an empty sprite here.
    if (std::shared_ptr<const eng::Sprite> picture = assetPath.empty() ? nullptr : LoadPicture(assetPath)) {
        renderer->SetSprite(std::move(picture));
    }
}

// Uses the same range test and file order as StoryBookData::GetBgPathByLevelIndex but answers the
// row's Id, so both pick the same row for a level. Index 0 is level 1.
int BackgroundBehavior::GetBgId(int levelIndex) {
    const auto& tables = ConfigHelper::Tables();
    if (tables == nullptr) {
        eng::Log::Error("GetBgId: the configuration tables are not loaded");
        return 1;
    }
    const std::int64_t level = static_cast<std::int64_t>(levelIndex) + 1;
    for (const auto& row : tables->TbGameBgShow().DataList()) {
        if (row->StartLevel() <= level && level <= row->EndLevel()) {
            return row->Id();
        }
    }
    return 1;
}

} // namespace board
