// The desktop window: a portrait SDL window showing the reference frame letterboxed, on the real clock.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/platform/sdl/Letterbox.h"
#include "engine/platform/sdl/WindowDrawing.h"
#include "engine/render/SceneRenderer.h"

namespace eng {

class SdlRenderer;

/// Each frame's Render phase signs the scenes' frame and draws it only when the signature changed, into
/// a texture the size of the letterbox frame in the window's output pixels (the scenes draw on 720 x 1560
/// reference pixels, mapped onto it); Present copies a new frame unscaled into the window between bars
/// (or shows the last one again after an expose) and otherwise presents nothing. A resize makes a new
/// frame, drawn in the next Render phase. Frames are paced at the target frame rate.
/// The mouse acts as the finger, Escape as the back key; closing the window quits; focus changes and
/// minimising reach the engine as focus and pause.
class SdlWindowPlatform final : public Platform {
public:
    static constexpr int DEFAULT_WIDTH = 450; ///< a 9 : 19.5 phone frame
    static constexpr int DEFAULT_HEIGHT = 975;
    static constexpr int MIN_WIDTH = 180;
    static constexpr int MIN_HEIGHT = 390;
    /// A frame never advances the clock by more than this (after a stall or a drag of the window).
    static constexpr float MAX_FRAME_DELTA = 0.1f;
    /// Without vsync, frames are spaced at least this far apart.
    static constexpr float MIN_FRAME_TIME = 1.0f / 60.0f;
    /// The frame rate when the settings name none.
    static constexpr int DEFAULT_FRAME_RATE = 60;
    /// How long the window waits for the child that reads GL's renderer name.
    static constexpr int PROBE_TIMEOUT_MS = 1500;

    struct Options {
        int width = DEFAULT_WIDTH;
        int height = DEFAULT_HEIGHT;
        std::string title = "Mahjong";
        bool vsync = true;
        bool hidden = false; ///< tests
        bool paced = true;   ///< false: no sleeping between frames (tests)
        /// None: software when GL's renderer is a software rasterizer or missing.
        std::optional<WindowDrawing> drawing;
    };

    /// Opens the window and its renderer; nullptr with the reason when SDL cannot.
    [[nodiscard]] static std::unique_ptr<SdlWindowPlatform> Create(const Options& options, std::string& error);
    ~SdlWindowPlatform() override;
    SdlWindowPlatform(const SdlWindowPlatform&) = delete;
    SdlWindowPlatform& operator=(const SdlWindowPlatform&) = delete;

    [[nodiscard]] bool PumpEvents(Engine& engine) override;
    [[nodiscard]] float NextFrameDelta() override;
    void Present() override;
    [[nodiscard]] bool SaveScreenshot(const std::string& file, std::string& error) override;
    [[nodiscard]] bool UsesVirtualClock() const override { return false; }

    /// One event as PumpEvents handles it; false for a request to quit.
    bool HandleEvent(const SDL_Event& event, Engine& engine);

    [[nodiscard]] SceneRenderer& scene() { return m_scene; }
    [[nodiscard]] SdlRenderer& renderer() { return *m_renderer; }
    /// Where the frame sits in the window, in window coordinates (mouse units).
    [[nodiscard]] Letterbox WindowLetterbox() const;
    [[nodiscard]] bool hasVsync() const { return m_vsync; }
    [[nodiscard]] WindowDrawing drawing() const { return m_drawing; }
    /// Frames drawn into the frame texture, and frames shown in the window.
    [[nodiscard]] std::int64_t drawnFrames() const { return m_drawn; }
    [[nodiscard]] std::int64_t presentedFrames() const { return m_presented; }
    [[nodiscard]] Uint32 windowId() const { return SDL_GetWindowID(m_window); }
    /// Where the frame texture shows, in output pixels; its size is the frame's.
    [[nodiscard]] SDL_Rect frameRect() const { return m_frameRect; }

private:
    SdlWindowPlatform(SDL_Window* window, SDL_Renderer* sdl, bool vsync, const Options& options, WindowDrawing drawing);
    /// A frame texture for the output's size as it is now, and the renderer retargeted to it; false (the
    /// old frame kept) when the output has no size or the texture cannot be made.
    bool FitFrameToOutput();
    void OnWindowEvent(const SDL_WindowEvent& event, Engine& engine);
    void RenderFrame();
    void Pace(bool presentedWithVsync);
    /// Black where the output shows no frame.
    void FillBars();
    void OnPointer(Vec2 windowPoint, bool down, bool changed);

    SDL_Window* m_window;
    SDL_Renderer* m_sdl;
    SDL_Texture* m_frame = nullptr;
    SDL_Rect m_frameRect{}; ///< in output pixels
    std::unique_ptr<SdlRenderer> m_renderer;
    SceneRenderer m_scene;
    Engine* m_engine = nullptr;
    PhaseHookHandle m_renderHook;
    bool m_vsync;
    bool m_paced;
    WindowDrawing m_drawing;
    bool m_minimized = false;
    bool m_pointerDown = false;
    bool m_hasSignature = false;
    bool m_framePending = false; ///< drawn, not yet shown
    bool m_exposed = true;       ///< the window needs the last frame shown again
    bool m_resized = false;      ///< the output's size may have changed since the frame was made
    std::uint64_t m_signature = 0;
    std::int64_t m_drawn = 0;
    std::int64_t m_presented = 0;
    std::uint64_t m_lastCounter = 0;
    std::uint64_t m_nextFrameAt = 0; ///< performance counter
};

} // namespace eng
