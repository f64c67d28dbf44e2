// Draws the loaded scenes: world sprites through each camera in sorting order, then the canvases.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/RenderTypes.h"

namespace eng {

class Camera;
class Node;
class Renderer;
class SpriteRenderer;

/// The view of a scene without cameras: orthographic, x right, y up, in units.
struct WorldView {
    /// 100 pixels per unit on the reference frame's height.
    static constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = static_cast<float>(REFERENCE_HEIGHT) / 200.0f;

    Vec2 center;
    float orthographicSize = DEFAULT_ORTHOGRAPHIC_SIZE; ///< half the view's height in units
    Color background = Color::Black();

    /// World units to pixels of a width x height target (its centre shows center).
    [[nodiscard]] Affine2D ToTarget(int width, int height) const;
};

class SceneRenderer {
public:
    /// Nested sorting groups deeper than this sort with the deepest one kept.
    static constexpr int MAX_GROUP_DEPTH = 4;

    /// One frame: each enabled camera in increasing depth clears as its flags say and draws the
    /// sprites on the layers of its culling mask (without cameras: the default view over a clear
    /// in its background); then the canvases back to front; then the overlays in the order added.
    void Render(Renderer& renderer);

    /// The frame (the world's clears, cameras and sprites, then the canvases' graphics) is kept as one
    /// copy of the target once two frames in a row sign it the same, and copied back while it stays so.
    /// When something changes, what is drawn before the first change (in drawing order) and looked the
    /// same in the last frame is kept instead: a frame where one sprite or graphic moves copies back what
    /// lies under it and draws from there. Overlays are always drawn. On by default.
    void SetWorldKept(bool on);
    [[nodiscard]] bool worldKept() const { return m_keepWorld; }
    /// Frames whose whole world (the canvases aside) came from the kept copy.
    [[nodiscard]] std::uint64_t keptWorldFrames() const { return m_keptFrames; }
    /// Frames whose world came partly from a kept copy, the rest drawn over it.
    [[nodiscard]] std::uint64_t partlyKeptWorldFrames() const { return m_partlyKeptFrames; }
    /// Sprites (and camera fills) drawn in the last frame's world: those over the kept copy, or all.
    [[nodiscard]] std::size_t lastWorldDraws() const { return m_worldDraws; }
    /// Canvas graphics drawn in the last frame: those over the kept copy, or all.
    [[nodiscard]] std::size_t lastCanvasDraws() const { return m_canvasDraws; }

    void SetDefaultView(const WorldView& view) { m_view = view; }
    [[nodiscard]] const WorldView& defaultView() const { return m_view; }
    void AddOverlay(std::function<void(Renderer&)> overlay) { m_overlays.push_back(std::move(overlay)); }
    [[nodiscard]] CanvasRenderer& canvases() { return m_canvases; }

    /// Sprite renderers of the last frame's last camera (or default view), in drawing order.
    [[nodiscard]] const std::vector<const SpriteRenderer*>& lastDrawn() const { return m_drawn; }

private:
    struct Level {
        int layer = 0;
        int order = 0;
        float z = 0.0f;
        int sequence = 0; ///< hierarchy order, so equal keys keep it
    };
    struct Item {
        const SpriteRenderer* renderer = nullptr;
        std::array<Level, MAX_GROUP_DEPTH + 1> levels{};
        int depth = 0;
    };
    struct Walk {
        std::array<Level, MAX_GROUP_DEPTH> groups{};
        int depth = 0;
    };

    /// One camera's share of the world: a fill before it (a later camera that clears) and its sprites.
    struct Pass {
        const Camera* camera = nullptr;
        bool fills = false;
        Color fill;
        std::vector<Item> items;
    };

    /// One step of the world in drawing order: a pass's fill (item -1) or one of its sprites.
    struct Step {
        std::uint32_t pass = 0;
        std::int32_t item = -1;
    };

    void Collect(const Node& node, Walk walk, int cullingMask);
    /// The sorted cameras' passes (or the default view's) and the clear of the frame.
    void CollectWorld(Renderer& renderer);
    void CollectPass(Pass& pass);
    /// The passes as one list of steps, and the sprites of the last pass as lastDrawn.
    void ListSteps();
    /// Steps [from, to); with record, the signature before each (and after the last) into m_prefix.
    void DrawSteps(Renderer& renderer, std::size_t from, std::size_t to, bool record);
    /// BeginFrame, the world and the canvases, drawn or copied back (whole or in part) from the kept copy.
    void RenderKept(Renderer& renderer);
    /// The world's steps, then one per canvas entry.
    [[nodiscard]] std::size_t StepCount() const { return m_steps.size() + m_canvases.entryCount(); }
    /// The steps that signed the same in this frame and the last.
    [[nodiscard]] std::size_t StepsAsLastFrame() const;
    static bool Before(const Item& a, const Item& b);
    static void Draw(Renderer& renderer, const SpriteRenderer& sprite, const Affine2D& localToTarget);

    WorldView m_view;
    CanvasRenderer m_canvases;
    std::vector<Camera*> m_cameras;
    std::vector<std::function<void(Renderer&)>> m_overlays;
    std::vector<Item> m_items;
    std::vector<Pass> m_passes; ///< kept between frames with their storage; m_passCount in use
    std::size_t m_passCount = 0;
    Color m_clear;
    std::vector<const SpriteRenderer*> m_drawn;
    int m_sequence = 0;
    std::vector<Step> m_steps;
    std::vector<std::uint64_t> m_prefix;     ///< this frame's signature before each step, then after the last
    std::vector<std::uint64_t> m_seenPrefix; ///< the same for the last frame
    bool m_keepWorld = true;
    std::uint64_t m_keptToken = 0; ///< the renderer's copy of the first m_keptSteps steps, signed m_keptSignature
    std::size_t m_keptSteps = 0;
    bool m_hasSeen = false; ///< m_seenPrefix holds the last frame's world
    std::uint64_t m_keptSignature = 0;
    const Renderer* m_keptBy = nullptr; ///< the renderer that holds that copy
    std::uint64_t m_keptFrames = 0;
    std::uint64_t m_partlyKeptFrames = 0;
    std::size_t m_worldDraws = 0;
    std::size_t m_canvasDraws = 0;
};

} // namespace eng
