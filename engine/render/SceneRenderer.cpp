#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Projection.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace eng {
namespace {

Affine2D FromMatrix(const Matrix4& m) {
    return {m.At(0, 0), m.At(1, 0), m.At(0, 1), m.At(1, 1), m.At(0, 3), m.At(1, 3)};
}

bool Clears(const Camera& camera) {
    return camera.clearFlags() == CameraClearFlags::SolidColor || camera.clearFlags() == CameraClearFlags::Skybox;
}

} // namespace

Affine2D WorldView::ToTarget(int width, int height) const {
    const float size = orthographicSize > 1e-6f ? orthographicSize : DEFAULT_ORTHOGRAPHIC_SIZE;
    const float scale = static_cast<float>(height) / (2.0f * size);
    return {scale,
            0,
            0,
            -scale,
            static_cast<float>(width) * 0.5f - center.x * scale,
            static_cast<float>(height) * 0.5f + center.y * scale};
}

void SceneRenderer::Render(Renderer& renderer) {
    Camera::CollectCameras(m_cameras);
    // A stable insertion sort: cameras are few, and std::stable_sort would allocate every frame.
    for (std::size_t i = 1; i < m_cameras.size(); ++i) {
        Camera* camera = m_cameras[i];
        std::size_t j = i;
        for (; j > 0 && camera->depth() < m_cameras[j - 1]->depth(); --j) {
            m_cameras[j] = m_cameras[j - 1];
        }
        m_cameras[j] = camera;
    }
    if (m_cameras.empty()) {
        renderer.BeginFrame(m_view.background);
        DrawWorld(renderer, nullptr);
    } else {
        const Camera& first = *m_cameras.front();
        renderer.BeginFrame(Clears(first) ? first.backgroundColor() : Color::Black());
        for (const Camera* camera : m_cameras) {
            if (camera != &first && Clears(*camera)) {
                renderer.FillTarget(camera->backgroundColor());
            }
            DrawWorld(renderer, camera);
        }
    }
    m_canvases.Draw(renderer);
    for (const auto& overlay : m_overlays) {
        overlay(renderer);
    }
    renderer.EndFrame();
}

void SceneRenderer::Collect(const Node& node, Walk walk, int cullingMask) {
    if (!node.activeInHierarchy() || node.IsDestroying()) {
        return;
    }
    const int layer = node.layer();
    const bool visible = layer < 0 || layer > 31 || ((static_cast<unsigned>(cullingMask) >> layer) & 1u) != 0;
    const float z = node.transform().position().z;
    for (int i = 0; i < node.componentCount(); ++i) {
        Component* c = node.GetComponentAt(i);
        if (c == nullptr || !c->enabled()) {
            continue;
        }
        if (const auto* group = dynamic_cast<const SortingGroup*>(c)) {
            const Level level{group->sortingLayer(), group->sortingOrder(), z, m_sequence++};
            if (walk.depth < MAX_GROUP_DEPTH) {
                walk.groups[walk.depth++] = level;
            } else {
                walk.groups[MAX_GROUP_DEPTH - 1] = level;
            }
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c);
                   visible && sprite != nullptr && sprite->sprite()) {
            Item item;
            item.renderer = sprite;
            std::copy_n(walk.groups.begin(), walk.depth, item.levels.begin());
            item.levels[walk.depth] = {sprite->sortingLayer(), sprite->sortingOrder(), z, m_sequence++};
            item.depth = walk.depth + 1;
            m_items.push_back(item);
        }
    }
    for (int i = 0; i < node.childCount(); ++i) {
        Collect(*node.GetChild(i), walk, cullingMask);
    }
}

bool SceneRenderer::Before(const Item& a, const Item& b) {
    const int n = std::min(a.depth, b.depth);
    for (int i = 0; i < n; ++i) {
        const Level& x = a.levels[i];
        const Level& y = b.levels[i];
        if (x.layer != y.layer) {
            return x.layer < y.layer;
        }
        if (x.order != y.order) {
            return x.order < y.order;
        }
        if (x.z != y.z) {
            return x.z > y.z; // the farther one first
        }
        if (x.sequence != y.sequence) {
            return x.sequence < y.sequence;
        }
    }
    return a.depth < b.depth;
}

void SceneRenderer::Draw(Renderer& renderer, const SpriteRenderer& r, const Affine2D& toTarget) {
    const Sprite& sprite = *r.sprite();
    if (r.drawMode() == SpriteRenderer::DrawMode::Simple) {
        renderer.DrawSprite(sprite, toTarget, r.color(), r.flipX(), r.flipY());
        return;
    }
    const Vec2 size = r.DrawnSize();
    const Vec2 pivot = sprite.pivot();
    ImageDraw draw;
    draw.sprite = &sprite;
    draw.type = r.drawMode() == SpriteRenderer::DrawMode::Sliced ? ImageType::Sliced : ImageType::Tiled;
    draw.rect = {-pivot.x * size.x, -(1.0f - pivot.y) * size.y, size.x, size.y};
    draw.transform = toTarget * Affine2D::Scale(r.flipX() ? -1.0f : 1.0f, r.flipY() ? 1.0f : -1.0f);
    draw.color = r.color();
    draw.borderScale = 1.0f / sprite.pixelsPerUnit();
    renderer.DrawImage(draw);
}

void SceneRenderer::DrawWorld(Renderer& renderer, const Camera* camera) {
    m_items.clear();
    m_drawn.clear();
    m_sequence = 0;
    for (int s = 0; s < SceneManager::sceneCount(); ++s) {
        const Scene* scene = SceneManager::GetSceneAt(s);
        for (int i = 0; scene != nullptr && i < scene->rootCount(); ++i) {
            Collect(*scene->GetRoot(i), Walk{}, camera != nullptr ? camera->cullingMask() : -1);
        }
    }
    std::sort(m_items.begin(), m_items.end(), &SceneRenderer::Before);
    const Affine2D worldToTarget = m_view.ToTarget(renderer.width(), renderer.height());
    const Affine2D screenToTarget = Projection::ScreenToTarget(renderer.width(), renderer.height());
    for (const Item& item : m_items) {
        const Transform& t = item.renderer->transform();
        Draw(renderer, *item.renderer,
             camera != nullptr ? Projection::LocalToTarget(t, camera, screenToTarget)
                               : worldToTarget * FromMatrix(t.localToWorldMatrix()));
        m_drawn.push_back(item.renderer);
    }
}

} // namespace eng
