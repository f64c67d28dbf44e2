#include "engine/platform/sdl/SdlWindowPlatform.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/camera/Screen.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace eng {
namespace {

constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
constexpr int MINIMIZED_WAIT_MS = 100;
constexpr int LARGE_BLOCK_BYTES = 128 * 1024;

/// The requested size, shrunk (keeping its aspect) to fit 90% of the display's usable height.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0 || usable.w <= 0) {
        return;
    }
    const float room = std::min(static_cast<float>(usable.h) * 0.9f / static_cast<float>(height),
                                static_cast<float>(usable.w) * 0.9f / static_cast<float>(width));
    if (room < 1.0f) {
        width = std::max(SdlWindowPlatform::MIN_WIDTH, static_cast<int>(static_cast<float>(width) * room));
        height = std::max(SdlWindowPlatform::MIN_HEIGHT, static_cast<int>(static_cast<float>(height) * room));
    }
}

SDL_Renderer* MakeSoftwareRenderer(SDL_Window* window) {
    // The window surface itself, not a texture framebuffer: SDL would load GL to decide that.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (renderer != nullptr) {
        Log::Info("window: software renderer on the window surface");
    }
    return renderer;
}

SDL_Renderer* MakeRenderer(SDL_Window* window, WindowDrawing drawing, bool wantVsync, bool& vsync) {
    if (drawing == WindowDrawing::Software) {
        vsync = false;
        return MakeSoftwareRenderer(window);
    }
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                               (wantVsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, accelerated);
    if (renderer == nullptr) {
        Log::Info(std::string("window: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    SDL_RendererInfo info{};
    // The software renderer may report vsync it does not keep; pace it by hand.
    vsync = renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
            (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    if (renderer != nullptr) {
        Log::Info(std::string("window: renderer ") + info.name + (vsync ? " with vsync" : " without vsync"));
    }
    return renderer;
}

// In software the frame has the window surface's own format: SDL copies it straight into the window,
// where another format costs a window-sized block allocated, converted and freed on every present.
Uint32 FrameFormat(SDL_Window* window, WindowDrawing drawing) {
    const Uint32 surface = SDL_GetWindowPixelFormat(window);
    const bool plain32 = SDL_BYTESPERPIXEL(surface) == 4 && SDL_PIXELTYPE(surface) == SDL_PIXELTYPE_PACKED32 &&
                         surface != SDL_PIXELFORMAT_ARGB2101010;
    return drawing == WindowDrawing::Software && plain32 ? surface : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

} // namespace

std::unique_ptr<SdlWindowPlatform> SdlWindowPlatform::Create(const Options& options, std::string& error) {
    // The probe's child opens its own display connection, so it starts before this process has one;
    // the window opens while it works.
    // Large blocks (images, frames) go back to the system when freed rather than staying in the heap.
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    GlRendererProbe probe;
    const bool probing = !options.drawing && SDL_WasInit(SDL_INIT_VIDEO) == 0 && probe.Start();
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    int width = std::max(MIN_WIDTH, options.width);
    int height = std::max(MIN_HEIGHT, options.height);
    FitToDisplay(width, height);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.hidden ? static_cast<Uint32>(SDL_WINDOW_HIDDEN) : 0u);
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SUBSYSTEMS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, MIN_WIDTH, MIN_HEIGHT);
    WindowDrawing drawing = options.drawing.value_or(WindowDrawing::Accelerated);
    if (probing) {
        const std::optional<std::string> gl = probe.Finish(PROBE_TIMEOUT_MS);
        drawing = ChooseWindowDrawing(gl);
        Log::Info("window: GL renderer " + gl.value_or("(none)"));
    }
    bool vsync = false;
    SDL_Renderer* sdl = MakeRenderer(window, drawing, options.vsync, vsync);
    if (sdl == nullptr) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SUBSYSTEMS);
        return nullptr;
    }
    Screen::SetSize(REFERENCE_WIDTH, REFERENCE_HEIGHT); // the UI lays out for the frame, not the window
    std::unique_ptr<SdlWindowPlatform> platform(new SdlWindowPlatform(window, sdl, vsync, options, drawing));
    if (!platform->FitFrameToOutput()) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    return platform;
}

SdlWindowPlatform::SdlWindowPlatform(SDL_Window* window, SDL_Renderer* sdl, bool vsync, const Options& options,
                                     WindowDrawing drawing)
    : m_window(window), m_sdl(sdl),
      m_renderer(std::make_unique<SdlRenderer>(sdl, nullptr, REFERENCE_WIDTH, REFERENCE_HEIGHT, FontLibrary::Main())),
      m_vsync(vsync), m_paced(options.paced), m_drawing(drawing) {}

bool SdlWindowPlatform::FitFrameToOutput() {
    // With a target set, SDL answers the target's size rather than the output's.
    SDL_SetRenderTarget(m_sdl, nullptr);
    int w = 0;
    int h = 0;
    m_resized = false;
    if (SDL_GetRendererOutputSize(m_sdl, &w, &h) != 0 || w <= 0 || h <= 0) {
        m_resized = true; // a minimised window may have no size yet: tried again next frame
        return false;
    }
    const Letterbox box = Letterbox::Fit({static_cast<float>(REFERENCE_WIDTH), static_cast<float>(REFERENCE_HEIGHT)},
                                         {static_cast<float>(w), static_cast<float>(h)});
    const int frameW = std::clamp(static_cast<int>(std::lround(box.frame.width)), 1, w);
    const int frameH = std::clamp(static_cast<int>(std::lround(box.frame.height)), 1, h);
    const SDL_Rect rect{(w - frameW) / 2, (h - frameH) / 2, frameW, frameH};
    if (m_frame != nullptr && frameW == m_frameRect.w && frameH == m_frameRect.h) {
        m_frameRect = rect; // only the bars changed
        return true;
    }
    // The frame is opaque (no blend on present) and in the window surface's format.
    SDL_Texture* frame =
        SDL_CreateTexture(m_sdl, FrameFormat(m_window, m_drawing), SDL_TEXTUREACCESS_TARGET, frameW, frameH);
    if (frame == nullptr) {
        Log::Error("window: cannot make a " + std::to_string(frameW) + "x" + std::to_string(frameH) +
                   " frame: " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
    m_renderer->SetTarget(frame, frameW, frameH);
    SDL_DestroyTexture(m_frame);
    m_frame = frame;
    m_frameRect = rect;
    m_hasSignature = false; // drawn in the next Render phase even if the scenes stand still
    m_exposed = true;
    return true;
}

SdlWindowPlatform::~SdlWindowPlatform() {
    if (m_engine != nullptr) {
        m_engine->RemovePhaseHook(m_renderHook);
    }
    Log::Info("window: drew " + std::to_string(m_drawn) + " frames, presented " + std::to_string(m_presented));
    m_renderer.reset();
    SDL_DestroyTexture(m_frame);
    SDL_DestroyRenderer(m_sdl);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SUBSYSTEMS);
}

bool SdlWindowPlatform::PumpEvents(Engine& engine) {
    if (m_engine == nullptr) {
        m_engine = &engine;
        m_renderHook = engine.AddPhaseHook(Phase::Render, [this] { RenderFrame(); });
    }
    SDL_Event event;
    if (m_minimized && SDL_WaitEventTimeout(&event, MINIMIZED_WAIT_MS) != 0 && !HandleEvent(event, engine)) {
        return false;
    }
    while (SDL_PollEvent(&event) != 0) {
        if (!HandleEvent(event, engine)) {
            return false;
        }
    }
    return true;
}

bool SdlWindowPlatform::HandleEvent(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        if (event.window.windowID == SDL_GetWindowID(m_window)) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                return false;
            }
            OnWindowEvent(event.window, engine);
        }
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            OnPointer({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                      event.type == SDL_MOUSEBUTTONDOWN, true);
        }
        return true;
    case SDL_MOUSEMOTION:
        OnPointer({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}, m_pointerDown, false);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEWHEEL:
        Input::HandleSdlEvent(event); // Escape is the back key
        return true;
    default:
        return true;
    }
}

void SdlWindowPlatform::OnWindowEvent(const SDL_WindowEvent& event, Engine& engine) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine.SetFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        engine.SetFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        m_minimized = true;
        engine.SetPaused(true);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        m_exposed = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        m_exposed = true;
        m_resized = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        m_exposed = true;
        m_resized = true;
        if (m_minimized) {
            m_minimized = false;
            engine.SetPaused(false);
        }
        break;
    default:
        break;
    }
}

void SdlWindowPlatform::OnPointer(Vec2 windowPoint, bool down, bool changed) {
    // Reference pixels (y down) to screen pixels (y up) of the size the UI lays out for.
    const Vec2 reference = WindowLetterbox().ToReference(windowPoint);
    const Vec2 screen{reference.x * static_cast<float>(Screen::width()) / static_cast<float>(REFERENCE_WIDTH),
                      (static_cast<float>(REFERENCE_HEIGHT) - reference.y) * static_cast<float>(Screen::height()) /
                          static_cast<float>(REFERENCE_HEIGHT)};
    if (!changed) {
        Input::InjectPointerMove(screen);
    } else if (down) {
        Input::InjectPointerDown(screen);
    } else {
        Input::InjectPointerUp(screen);
    }
    m_pointerDown = down;
}

Letterbox SdlWindowPlatform::WindowLetterbox() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return Letterbox::Fit({static_cast<float>(REFERENCE_WIDTH), static_cast<float>(REFERENCE_HEIGHT)},
                          {static_cast<float>(w), static_cast<float>(h)});
}

float SdlWindowPlatform::NextFrameDelta() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const float dt =
        m_lastCounter == 0 ? MIN_FRAME_TIME : static_cast<float>(static_cast<double>(now - m_lastCounter) / frequency);
    m_lastCounter = now;
    return std::clamp(dt, 0.0f, MAX_FRAME_DELTA);
}

void SdlWindowPlatform::RenderFrame() {
    if (m_resized) {
        (void)FitFrameToOutput(); // on failure the old frame stays, shown as it is
    }
    // Signing costs a walk of the scenes; drawing the frame's pixels costs far more.
    m_renderer->BeginSignature();
    m_scene.Render(*m_renderer);
    const std::uint64_t signature = m_renderer->EndSignature();
    if (m_hasSignature && signature == m_signature) {
        return;
    }
    m_signature = signature;
    m_hasSignature = true;
    m_scene.Render(*m_renderer);
    m_framePending = true;
    ++m_drawn;
}

void SdlWindowPlatform::Present() {
    const bool show = m_framePending || m_exposed;
    if (show) {
        SDL_SetRenderTarget(m_sdl, nullptr);
        SDL_RenderSetClipRect(m_sdl, nullptr);
        FillBars();
        // The frame has the letterbox's size: a plain copy, no stretch.
        SDL_RenderCopy(m_sdl, m_frame, nullptr, &m_frameRect);
        SDL_RenderPresent(m_sdl);
        m_framePending = false;
        m_exposed = false;
        ++m_presented;
    }
    Pace(show && m_vsync && AppSettings::vSyncCount() > 0);
}

void SdlWindowPlatform::FillBars() {
    // Only around the frame: the frame's copy covers the rest, so clearing it too would be wasted.
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_sdl, &w, &h);
    const SDL_Rect& f = m_frameRect;
    const SDL_Rect bars[4] = {
        {0, 0, w, f.y}, {0, f.y + f.h, w, h - f.y - f.h}, {0, f.y, f.x, f.h}, {f.x + f.w, f.y, w - f.x - f.w, f.h}};
    SDL_SetRenderDrawBlendMode(m_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_sdl, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) {
            SDL_RenderFillRect(m_sdl, &bar);
        }
    }
}

void SdlWindowPlatform::Pace(bool presentedWithVsync) {
    if (!m_paced) {
        return;
    }
    const int rate = AppSettings::targetFrameRate() > 0 ? AppSettings::targetFrameRate() : DEFAULT_FRAME_RATE;
    const std::uint64_t period = SDL_GetPerformanceFrequency() / static_cast<std::uint64_t>(rate);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (presentedWithVsync || m_nextFrameAt == 0 || now > m_nextFrameAt + period) {
        // Vsync waited already, or the loop fell behind: the next frame is due one period from now.
        m_nextFrameAt = now + period;
        return;
    }
    if (now < m_nextFrameAt) {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        SDL_Delay(static_cast<Uint32>(static_cast<double>(m_nextFrameAt - now) * 1000.0 / frequency));
    }
    m_nextFrameAt += period;
}

bool SdlWindowPlatform::SaveScreenshot(const std::string& file, std::string& error) {
    // At the reference size, as headless draws it, whatever the window's size.
    std::unique_ptr<OffscreenTarget> target =
        OffscreenTarget::Create(REFERENCE_WIDTH, REFERENCE_HEIGHT, FontLibrary::Main(), error);
    if (!target) {
        return false;
    }
    m_scene.Render(target->renderer());
    return target->SavePng(file, error);
}

} // namespace eng
