// Render time of full-screen frames drawn offscreen at 720 x 1560: a canvas of 200 images and 50
// labels, and 250 world sprites; with the heap allocations per frame once warm.
#include "AllocationCounter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Paths.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/OffscreenTarget.h"
#include "engine/render/sdl/RenderSetup.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSetup.h"

namespace {

// Refers to the counter shared with the allocation hooks. It only matters as a difference between
// two readings, since setup and warm-up also add to it.
std::atomic<long long>& g_allocations = bench::g_allocations;

// The grid fills the 720 x 1560 canvas exactly: 10 columns of 72 and 20 rows of 78. LABELS may not
// exceed a quarter of COLUMNS * ROWS, because label i sits on cell i * 4 + 3.
constexpr int COLUMNS = 10;
constexpr int ROWS = 20;
constexpr int LABELS = 50;
constexpr int WORLD_SPRITES = 250;

/// Four small images in a temporary assets folder: plain, framed (9-sliced), round, and a tile.
std::filesystem::path WriteAssets() {
    // The process id in the name keeps two runs at the same time from writing into each other's
    // folder.
    const auto root = std::filesystem::temp_directory_path() / ("mahjong-render-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "GameRes/Sprites");
    const auto write = [&](const char* name, int w, int h, auto pixel) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The pitch is in bytes and may include padding at the row's end, so rows are
                // stepped by pitch / 4 pixels and not by the width.
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = pixel(x, y);
            }
        }
        IMG_SavePNG(s, (root / "GameRes/Sprites" / name).string().c_str());
        SDL_FreeSurface(s);
    };
    write("plain.png", 32, 32, [](int, int) { return 0xff4080c0u; });
    write("frame.png", 48, 48,
          [](int x, int y) { return x < 8 || y < 8 || x >= 40 || y >= 40 ? 0xff203040u : 0xffe0d0c0u; });
    // A pixel belongs to the disc when its squared distance from (32, 32) is below 900, which
    // gives a radius of 30; the rest is fully transparent.
    write("round.png", 64, 64,
          [](int x, int y) { return (x - 32) * (x - 32) + (y - 32) * (y - 32) < 900 ? 0xff30c0f0u : 0x00000000u; });
    write("tile.png", 90, 120,
          [](int x, int y) { return x < 4 || y < 4 || x >= 86 || y >= 116 ? 0xff405060u : 0xffc8e8f0u; });
    // The border of 8 on each side matches the 8-pixel dark rim drawn into frame.png, so slicing
    // stretches only the light middle.
    std::ofstream(root / "GameRes/Sprites/frame.png.meta") << R"({"border": [8, 8, 8, 8]})";
    return root;
}

struct Setup {
    std::filesystem::path root;
    std::unique_ptr<eng::OffscreenTarget> target;
    eng::SceneRenderer scene;
    std::vector<eng::Text*> labels;
};

// Built on the first call and shared by the benchmarks, so files, UI and renderer are set up once
// per process. The object is never deleted, which keeps the target and scene valid until exit. The
// assets root is set before any sprite is asked for.
Setup& Shared() {
    static Setup* setup = [] {
        auto* s = new Setup();
        eng::Log::SetConsole(false);
        s->root = WriteAssets();
        eng::Paths::SetAssetsRoot(s->root);
        eng::InstallUi(eng::Engine::Main());
        eng::InstallRendering();
        std::string error;
        s->target = eng::OffscreenTarget::Create(eng::REFERENCE_WIDTH, eng::REFERENCE_HEIGHT, error);
        return s;
    }();
    return *setup;
}

// Both anchors sit on the parent's (0, 0) corner, so the size delta is the size itself and
// positions count from that corner. The offsets 36 and 39 are half a cell: column 9 lies at 684
// and row 19 at 1521. A size of 70 x 76 leaves a gap of 2 between neighbours.
eng::RectTransform* Cell(eng::Node* parent, const std::string& name, int column, int row) {
    eng::Node* n = eng::Node::Create(name, parent);
    auto* rt = n->AddComponent<eng::RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta({70, 76});
    rt->SetAnchoredPosition({36.0f + 72.0f * static_cast<float>(column), 39.0f + 78.0f * static_cast<float>(row)});
    return rt;
}

/// A full-screen canvas: 200 images in a 10 x 20 grid, a label on every fourth cell.
void BuildCanvas(Setup& s) {
    eng::Node* canvas = eng::Node::Create("Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::CanvasScaler>();
    const char* sprites[] = {"Assets/GameRes/Sprites/plain", "Assets/GameRes/Sprites/frame",
                             "Assets/GameRes/Sprites/round", "Assets/GameRes/Sprites/tile"};
    for (int i = 0; i < COLUMNS * ROWS; ++i) {
        auto* image =
            Cell(canvas, "Image" + std::to_string(i), i % COLUMNS, i / COLUMNS)->node()->AddComponent<eng::Image>();
        image->SetSprite(sprites[i % 4]);
        // The image type follows the sprite: the framed one is sliced and the round one is filled
        // to 70%, while plain and tile keep the default type.
        if (i % 4 == 1) {
            image->SetType(eng::ImageType::Sliced);
        } else if (i % 4 == 2) {
            image->SetType(eng::ImageType::Filled);
            image->SetFillAmount(0.7f);
        }
    }
    for (int i = 0; i < LABELS; ++i) {
        // Picks the cells whose image shows the tile sprite. Label 0 lands on cell 3 and label 49
        // on cell 199, the last one.
        const int cell = i * 4 + 3;
        auto* label = Cell(canvas, "Label" + std::to_string(i), cell % COLUMNS, cell / COLUMNS)
                          ->node()
                          ->AddComponent<eng::Text>();
        // Alternates plain Latin text with tagged text holding Chinese characters, so both kinds
        // of label are drawn in each frame.
        label->SetText(i % 2 == 0 ? "Lv " + std::to_string(i) : "<b>关卡</b> " + std::to_string(i));
        label->SetFontSize(22);
        label->SetAlignment(eng::TextAnchor::MiddleCenter);
        s.labels.push_back(label);
    }
    eng::Canvas::ForceUpdateCanvases();
}

void Frames(benchmark::State& state, Setup& s) {
    eng::Renderer& renderer = s.target->renderer();
    s.scene.SetWorldKept(false); // every frame drawn: play_bench measures the kept world
    s.scene.Render(renderer); // warm: uploads, glyphs, layouts
    s.scene.Render(renderer);
    // Read after the two warm renders, so that what they allocate stays out of the per-frame
    // figure.
    const long long before = g_allocations.load();
    for (auto _ : state) {
        s.scene.Render(renderer);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void CanvasOf200ImagesAnd50Labels(benchmark::State& state) {
    Setup& s = Shared();
    eng::SceneManager::Reset();
    // The labels are raw pointers to components of the scene just reset, so the list is emptied
    // before BuildCanvas fills it again. The library may call this function several times while it
    // settles on an iteration count.
    s.labels.clear();
    BuildCanvas(s);
    Frames(state, s);
    eng::SceneManager::Reset();
}
BENCHMARK(CanvasOf200ImagesAnd50Labels)->Unit(benchmark::kMillisecond);

void WorldSprites(benchmark::State& state) {
    Setup& s = Shared();
    eng::SceneManager::Reset();
    for (int i = 0; i < WORLD_SPRITES; ++i) {
        eng::Node* n = eng::Node::Create("Tile" + std::to_string(i));
        // Nine columns run from x = -3.2 to 3.2. Sprite 249 falls in column 6 of row 27, at y =
        // 7.0.
        n->transform().SetPosition(
            {-3.2f + 0.8f * static_cast<float>(i % 9), -6.5f + 0.5f * static_cast<float>(i / 9), 0});
        auto* r = n->AddComponent<eng::SpriteRenderer>();
        r->SetSpritePath("Assets/GameRes/Sprites/tile");
        // As 7 and 50 share no factor, each order from 0 to 49 is given to five sprites, and
        // neighbours in creation order differ, so creation order is not already the sorted order.
        r->SetSortingOrder((i * 7) % 50);
    }
    Frames(state, s);
    eng::SceneManager::Reset();
}
BENCHMARK(WorldSprites)->Unit(benchmark::kMillisecond);

} // namespace

// The replacements pair malloc with free; GCC cannot see that across inlining.

BENCHMARK_MAIN();
