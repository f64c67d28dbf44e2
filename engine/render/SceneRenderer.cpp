/*
 * Draws the scenes' sprites, then the canvases, then the overlays, reusing pixels from earlier
 * frames where it can. CollectWorld gathers one sorted list of sprites per camera and flattens
 * them into numbered steps; canvas entries continue the numbering after the world's steps.
 * RenderKept first runs all steps as a signature, recording its value before each one, and
 * compares these prefixes with the last frame's and with those of the kept copy. Pixels of a
 * matching prefix are restored and only the remaining steps are drawn. Render must therefore
 * collect the world and prepare the canvases before RenderKept counts steps.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/render/Projection.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace eng {
namespace {

// Keeps the x and y part of the matrix, with the translation read from column 3; z plays no part
// in the flat result.
Affine2D FromMatrix(const Matrix4& m) {
    return {m.At(0, 0), m.At(1, 0), m.At(0, 1), m.At(1, 1), m.At(0, 3), m.At(1, 3)};
}

bool Clears(const Camera& camera) {
    return camera.clearFlags() == CameraClearFlags::SolidColor || camera.clearFlags() == CameraClearFlags::Skybox;
}

} // namespace

// The orthographic size is half the visible height. At 720 x 1560 with size 5 the scale is 1560 /
// 10 = 156, so with the centre at the origin world (1, 2) lands on (516, 468). A size that is
// zero, negative or NaN falls back to the default instead of spoiling the division.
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
    CollectWorld(renderer);
    m_canvases.Prepare(renderer);
    RenderKept(renderer);
    // Overlays come after any copy has been taken, so they are never part of the kept pixels and
    // are drawn afresh each frame.
    for (const auto& overlay : m_overlays) {
        overlay(renderer);
    }
    renderer.EndFrame();
}

void SceneRenderer::SetWorldKept(bool on) {
    m_keepWorld = on;
    // Forgetting both the copy and the last frame's prefixes makes the next kept frame start from
    // a clear.
    m_keptToken = 0;
    m_hasSeen = false;
}

void SceneRenderer::CollectWorld(Renderer& renderer) {
    Camera::CollectCameras(m_cameras);
    // A stable insertion sort: cameras are few, and std::stable_sort would allocate every frame.
    for (std::size_t i = 1; i < m_cameras.size(); ++i) {
        Camera* camera = m_cameras[i];
        std::size_t j = i;
        // The strict comparison leaves cameras of equal depth in the order they were collected.
        for (; j > 0 && camera->depth() < m_cameras[j - 1]->depth(); --j) {
            m_cameras[j] = m_cameras[j - 1];
        }
        m_cameras[j] = camera;
    }
    // Without a camera there is still one pass, drawn through m_view. The pass list only grows, to
    // keep its buffers, so m_passCount and not its size tells how many passes are current.
    m_passCount = std::max<std::size_t>(m_cameras.size(), 1);
    if (m_passes.size() < m_passCount) {
        m_passes.resize(m_passCount);
    }
    if (m_cameras.empty()) {
        m_clear = m_view.background;
        m_passes[0].camera = nullptr;
        m_passes[0].fills = false;
        CollectPass(m_passes[0]);
        ListSteps();
        return;
    }
    const Camera& first = *m_cameras.front();
    m_clear = Clears(first) ? first.backgroundColor() : Color::Black();
    for (std::size_t i = 0; i < m_cameras.size(); ++i) {
        Pass& pass = m_passes[i];
        pass.camera = m_cameras[i];
        // The first camera's background is the frame's own clear. A later camera that clears fills
        // the whole target, covering what the passes before it drew.
        pass.fills = i > 0 && Clears(*m_cameras[i]);
        pass.fill = m_cameras[i]->backgroundColor();
        CollectPass(pass);
    }
    ListSteps();
    (void)renderer;
}

void SceneRenderer::ListSteps() {
    m_steps.clear();
    for (std::size_t p = 0; p < m_passCount; ++p) {
        const Pass& pass = m_passes[p];
        if (pass.fills) {
            // Item -1 marks the fill that precedes a pass's sprites. Two cameras with 3 and 2
            // sprites, the second one clearing, give 3 + 1 + 2 = 6 steps.
            m_steps.push_back({static_cast<std::uint32_t>(p), -1});
        }
        for (std::size_t i = 0; i < pass.items.size(); ++i) {
            m_steps.push_back({static_cast<std::uint32_t>(p), static_cast<std::int32_t>(i)});
        }
    }
    m_drawn.clear();
    for (const Item& item : m_passes[m_passCount - 1].items) {
        m_drawn.push_back(item.renderer);
    }
}

void SceneRenderer::CollectPass(Pass& pass) {
    // The pass's old list is swapped in so that its capacity is reused, and swapped back once
    // sorted.
    m_items.swap(pass.items);
    m_items.clear();
    m_sequence = 0;
    // With no camera the mask is -1, all bits set, so every layer is collected.
    const int mask = pass.camera != nullptr ? pass.camera->cullingMask() : -1;
    for (int s = 0; s < SceneManager::sceneCount(); ++s) {
        const Scene* scene = SceneManager::GetSceneAt(s);
        for (int i = 0; scene != nullptr && i < scene->rootCount(); ++i) {
            Collect(*scene->GetRoot(i), Walk{}, mask);
        }
    }
    std::sort(m_items.begin(), m_items.end(), &SceneRenderer::Before);
    m_items.swap(pass.items);
}

void SceneRenderer::DrawSteps(Renderer& renderer, std::size_t from, std::size_t to, bool record) {
    if (record) {
        m_prefix.resize(StepCount() + 1);
    }
    const Affine2D worldToTarget = m_view.ToTarget(renderer.width(), renderer.height());
    const Affine2D screenToTarget = Projection::ScreenToTarget(renderer.width(), renderer.height());
    for (std::size_t s = from; s < to; ++s) {
        if (record) {
            // Entry s is the signature before step s is drawn. Entry 0 covers only what was signed
            // before the steps, and one extra entry at the end covers them all.
            m_prefix[s] = renderer.signatureSoFar();
        }
        // Indices past the world's steps select canvas entries, counted from 0.
        if (s >= m_steps.size()) {
            m_canvases.DrawEntryAt(renderer, s - m_steps.size());
            continue;
        }
        const Step step = m_steps[s];
        const Pass& pass = m_passes[step.pass];
        if (step.item < 0) {
            renderer.FillTarget(pass.fill);
            continue;
        }
        const SpriteRenderer& sprite = *pass.items[static_cast<std::size_t>(step.item)].renderer;
        const Transform& t = sprite.transform();
        Draw(renderer, sprite,
             pass.camera != nullptr ? Projection::LocalToTarget(t, pass.camera, screenToTarget)
                                    : worldToTarget * FromMatrix(t.localToWorldMatrix()));
    }
    if (record) {
        m_prefix[to] = renderer.signatureSoFar();
    }
}

std::size_t SceneRenderer::StepsAsLastFrame() const {
    // Each signature covers every step before it, so the first difference ends what is alike.
    if (!m_hasSeen) {
        return 0;
    }
    const std::size_t n = std::min(m_prefix.size(), m_seenPrefix.size());
    std::size_t same = 0;
    while (same < n && m_prefix[same] == m_seenPrefix[same]) {
        ++same;
    }
    // Equal prefixes number one more than equal steps, as entry 0 precedes the first step: entries
    // 0 to 4 alike mean 4 steps alike.
    return same > 0 ? same - 1 : 0;
}

void SceneRenderer::RenderKept(Renderer& renderer) {
    const std::size_t world = m_steps.size();
    const std::size_t steps = StepCount();
    m_worldDraws = world;
    m_canvasDraws = steps - world;
    // A caller that is already signing must get plain drawing here, since starting a signature of
    // our own would reset theirs.
    if (!m_keepWorld || renderer.signing() || !renderer.CanKeepTarget()) {
        renderer.BeginFrame(m_clear);
        DrawSteps(renderer, 0, steps, false);
        return;
    }
    // Tokens are numbered by each renderer separately, so one from another renderer could match by
    // chance.
    if (m_keptBy != &renderer) {
        m_keptToken = 0;
        m_hasSeen = false;
        m_keptBy = &renderer;
    }
    renderer.BeginSignature();
    renderer.BeginFrame(m_clear);
    DrawSteps(renderer, 0, steps, true);
    (void)renderer.EndSignature();
    std::size_t from = 0;
    // The step count is checked first because it guards the index into m_prefix. An equal
    // signature at that point means that the copy shows what these steps would draw now.
    if (m_keptToken != 0 && m_keptSteps <= steps && m_prefix[m_keptSteps] == m_keptSignature &&
        renderer.BeginFrameFromKept(m_keptToken)) {
        from = m_keptSteps;
    } else {
        m_keptToken = 0;
        renderer.BeginFrame(m_clear);
    }
    const std::size_t restoredWorld = std::min(from, world);
    if (restoredWorld > 0) {
        ++(restoredWorld == world ? m_keptFrames : m_partlyKeptFrames);
    }
    // What signed the same in the last frame is kept from this second frame on: a scene that moves
    // everywhere every frame costs no copies, and one sprite or graphic that moves leaves what lies under it.
    const std::size_t same = StepsAsLastFrame();
    // Say step 6 of 10 changes every frame. The second frame finds 6 steps alike, draws steps 0 to
    // 5, copies the target and draws the rest. The third restores that copy, finds nothing more to
    // keep and draws only steps 6 to 9. If the copy fails, the token is 0 and the next frame
    // begins with a clear.
    if (same > from) {
        DrawSteps(renderer, from, same, false);
        m_keptToken = renderer.KeepTarget();
        m_keptSteps = same;
        m_keptSignature = m_prefix[same];
        from = same;
    }
    DrawSteps(renderer, from, steps, false);
    // Counts only what was drawn after the restored or newly kept part: with 8 world steps of 12,
    // from 6 gives 2 and 4, and from 9 gives 0 and 3.
    m_worldDraws = world - std::min(from, world);
    m_canvasDraws = steps - std::max(from, world);
    m_prefix.swap(m_seenPrefix);
    m_hasSeen = true;
}

// walk is passed by value, so a sorting group found here reaches this node's subtree but not its
// siblings.
void SceneRenderer::Collect(const Node& node, Walk walk, int cullingMask) {
    if (!node.activeInHierarchy() || node.IsDestroying()) {
        return;
    }
    const int layer = node.layer();
    // Layers outside 0 to 31 have no mask bit and count as visible; the range test also keeps the
    // shift valid. A masked layer hides only this node's own sprites, since children are tested by
    // their own layer.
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
                // Past the depth limit the innermost group replaces the last slot, so the array is
                // never overrun.
                walk.groups[MAX_GROUP_DEPTH - 1] = level;
            }
        } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(c);
                   visible && sprite != nullptr && sprite->sprite()) {
            Item item;
            item.renderer = sprite;
            std::copy_n(walk.groups.begin(), walk.depth, item.levels.begin());
            // The sprite's own level follows those of its groups, so levels needs room for
            // MAX_GROUP_DEPTH + 1 entries.
            item.levels[walk.depth] = {sprite->sortingLayer(), sprite->sortingOrder(), z, m_sequence++};
            item.depth = walk.depth + 1;
            m_items.push_back(item);
        }
    }
    for (int i = 0; i < node.childCount(); ++i) {
        Collect(*node.GetChild(i), walk, cullingMask);
    }
}

// Compares from the outermost group inwards, so a group sorts as one unit: a sprite of order 99
// inside a group of order 1 still comes before a lone sprite of order 2 on the same layer. Members
// of one group share that group's level, sequence included, and are decided further in.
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
    // Sequence numbers are unique within a pass, so two different items are decided inside the
    // loop. Only an item compared with itself gets here, and the answer is false, as std::sort
    // requires.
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
    // The same pivot layout as in Renderer::DrawSprite, but with the renderer's drawn size in
    // place of the sprite's own.
    draw.rect = {-pivot.x * size.x, -(1.0f - pivot.y) * size.y, size.x, size.y};
    draw.transform = toTarget * Affine2D::Scale(r.flipX() ? -1.0f : 1.0f, r.flipY() ? 1.0f : -1.0f);
    draw.color = r.color();
    // The rect is in world units here, so the border scale is units per pixel: 0.01 at 100 pixels
    // per unit.
    draw.borderScale = 1.0f / sprite.pixelsPerUnit();
    renderer.DrawImage(draw);
}

} // namespace eng
