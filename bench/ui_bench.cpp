// Pointer routing and draw-list building over a full-screen canvas of 200 images and 50 labels.
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/camera/Screen.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Node.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRenderList.h"

namespace {

// Shared allocation counter; Report turns a difference of two readings into a rate.
std::atomic<long long>& g_allocations = bench::g_allocations;

// Leaves the anchors at their defaults. The callers pass positions relative to the canvas centre,
// hence the negative coordinates.
eng::RectTransform* Place(eng::Node* parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
    eng::Node* n = eng::Node::Create(name, parent);
    auto* rt = n->AddComponent<eng::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

/// A 720 x 1560 canvas: 200 images in a 10 x 20 grid (every fourth a button), 50 labels over them.
void BuildCanvas() {
    // Puts the global state back to its start, including input and the event system, so that
    // nothing from an earlier run, such as a held pointer, reaches this one.
    eng::SceneManager::Reset();
    eng::Lifecycle::Reset();
    eng::ObjectRegistry::Reset();
    eng::Engine::Main().ResetForTests();
    eng::Time::Reset();
    eng::Screen::Reset();
    eng::Input::Reset();
    eng::EventSystem::Main().Reset();
    eng::Node* canvas = eng::Node::Create("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::CanvasScaler>()->SetUiScaleMode(eng::ScaleMode::ScaleWithScreenSize);
    for (int i = 0; i < 200; ++i) {
        // Steps of 72 x 78 around the centre: x runs from -324 to 324 and y from -741 to 741.
        // Adding half a step gives 360 and 780, the half size of the canvas.
        const eng::Vec2 p{-324.0f + 72.0f * static_cast<float>(i % 10), -741.0f + 78.0f * static_cast<float>(i / 10)};
        eng::RectTransform* rt = Place(canvas, "Image" + std::to_string(i), p, {64, 70});
        auto* image = rt->node()->AddComponent<eng::Image>();
        image->SetSprite("Assets/GameRes/Sprites/Tile/tile.png");
        if (i % 4 == 0) {
            rt->node()->AddComponent<eng::Button>();
        }
    }
    for (int i = 0; i < 50; ++i) {
        // Five columns and ten rows at twice the image spacing, from -288 to 288 and from -702 to
        // 702, so a label 140 wide reaches over two image columns.
        const eng::Vec2 p{-288.0f + 144.0f * static_cast<float>(i % 5), -702.0f + 156.0f * static_cast<float>(i / 5)};
        auto* label = Place(canvas, "Label" + std::to_string(i), p, {140, 40})->node()->AddComponent<eng::Text>();
        label->SetText("<color=#FFD700>关卡</color> " + std::to_string(i + 1));
        label->SetFontSize(28);
        // Labels lie over the images; without this they could take the pointer hits meant for the
        // buttons below.
        label->SetRaycastTarget(false);
    }
    eng::Canvas::ForceUpdateCanvases();
}

// A fixed, scattered path over the screen, the same in every run. Step 0 gives (0, 0), and step 20
// gives (20, 260), as 740 and 1820 wrap at 720 and 1560. The path repeats after 720 steps.
eng::Vec2 PointerAt(long long i) {
    return {static_cast<float>((i * 37) % 720), static_cast<float>((i * 91) % 1560)};
}

// Reads the counter first, before storing a named counter can allocate. Zero iterations report 0
// and do not divide.
void Report(benchmark::State& state, long long before, long long iterations) {
    const long long allocations = g_allocations.load() - before;
    state.counters["allocs_per_iter"] =
        iterations > 0 ? static_cast<double>(allocations) / static_cast<double>(iterations) : 0.0;
}

/// One UI phase: canvases and layout, selectable states, then routing a moving pointer that
/// presses and releases every other frame.
void BM_PointerRouting(benchmark::State& state) {
    BuildCanvas();
    long long i = 0;
    const auto frame = [&i] {
        const eng::Vec2 p = PointerAt(i);
        // Even steps press and odd steps release, each at its own point, so a release normally
        // lands 37 across and 91 along from its press.
        if (i % 2 == 0) {
            eng::Input::InjectPointerDown(p);
        } else {
            eng::Input::InjectPointerUp(p);
        }
        // The order matters: the injected event is taken in first, then layout and selectable
        // states are refreshed, so that Process routes the pointer against current rectangles.
        eng::Input::Update();
        eng::Canvas::ForceUpdateCanvases();
        eng::Selectable::RefreshAll();
        eng::EventSystem::Main().Process();
        ++i;
    };
    // An even number of warm-up frames, so each press has had its release and the timed loop
    // starts with a press.
    for (int w = 0; w < 8; ++w) {
        frame();
    }
    const long long before = g_allocations.load();
    long long iterations = 0;
    for (auto _ : state) {
        frame();
        ++iterations;
    }
    Report(state, before, iterations);
    state.counters["graphics"] = static_cast<double>(eng::EventSystem::Main().order().entries().size());
    eng::SceneManager::Reset();
}

/// The draw list from a fresh order of the canvases.
void BM_DrawList(benchmark::State& state) {
    BuildCanvas();
    eng::UIRenderList list;
    // The first build grows the list's buffers before the count begins; the same list is then
    // rebuilt in the loop.
    list.Build();
    const long long before = g_allocations.load();
    long long iterations = 0;
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.items().data());
        ++iterations;
    }
    Report(state, before, iterations);
    state.counters["items"] = static_cast<double>(list.items().size());
    eng::SceneManager::Reset();
}

} // namespace

BENCHMARK(BM_PointerRouting);
BENCHMARK(BM_DrawList);

BENCHMARK_MAIN();
