// A mid-play screenshot of the bot's level: real faces, blocked tiles tinted darker, the dock holding tiles.
#include "game/board/LevelBot.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/OffscreenPlatform.h"
#include "engine/render/sdl/RenderSetup.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "game/GameComponents.h"
#include "game/app/SaveTestFixture.h"
#include "game/board/BoardTestUtil.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/LevelScaler.h"
#include "game/board/LevelScene.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using board::LevelController;
using board::PebblorBehavior;

namespace {

// The picture is 1560 pixels high and shows twice CAMERA_SIZE in world units; a CAMERA_SIZE of 10
// would give 78 pixels per unit. Pixels are square, so the same factor serves x.
constexpr float PIXELS_PER_UNIT = 1560.0f / (2.0f * board::LevelScene::CAMERA_SIZE);

struct Rect {
    float x0, y0, x1, y1; ///< world units
    [[nodiscard]] bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

/// The drawn PNG, as RGBA pixels.
class Shot {
public:
    explicit Shot(const std::string& file) {
        // A file that can't be loaded leaves m_surface null, which ok() reports. The conversion
        // makes a new surface with bytes in r, g, b, a order whatever the PNG held, so Brightness
        // can index them directly and the loaded one is freed here.
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // SDL accepts a null surface here, so a failed load needs no check.
    ~Shot() { SDL_FreeSurface(m_surface); }
    // A copy would free the same surface twice.
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    [[nodiscard]] bool ok() const { return m_surface != nullptr; }
    // This and the readers below use the surface without a check, so ok() must be asked first.
    [[nodiscard]] int width() const { return m_surface->w; }
    [[nodiscard]] int height() const { return m_surface->h; }
    /// The brightness (mean of r, g, b) at a world point.
    [[nodiscard]] int Brightness(float x, float y) const {
        // The world origin is the centre of the picture and world y points up while rows count
        // down, hence the minus for py. At 720 by 1560, the point (0, 0) is pixel (360, 780).
        const int px = static_cast<int>(static_cast<float>(m_surface->w) / 2.0f + x * PIXELS_PER_UNIT);
        const int py = static_cast<int>(static_cast<float>(m_surface->h) / 2.0f - y * PIXELS_PER_UNIT);
        // The result -1 is below any real brightness, so a point outside the picture loses every
        // std::max it enters.
        if (px < 0 || py < 0 || px >= m_surface->w || py >= m_surface->h) {
            return -1;
        }
        // The pitch is the row length in bytes and may include padding, so it can't be replaced by
        // four times the width.
        const auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) + py * m_surface->pitch;
        const std::uint8_t* p = row + 4 * px;
        return (p[0] + p[1] + p[2]) / 3;
    }
    /// The brightest point of the rect not covered by any of the others (the face's own background).
    [[nodiscard]] int BrightestUncovered(const Rect& r, const std::vector<Rect>& covers) const {
        int best = -1;
        // Samples a 19 by 19 grid strictly inside the rect: for a side from 0 to 2 the points run
        // from 0.1 to 1.9. The result stays -1 when covers hide every sample.
        for (int i = 1; i < 20; ++i) {
            for (int j = 1; j < 20; ++j) {
                const float x = r.x0 + (r.x1 - r.x0) * static_cast<float>(i) / 20.0f;
                const float y = r.y0 + (r.y1 - r.y0) * static_cast<float>(j) / 20.0f;
                if (std::none_of(covers.begin(), covers.end(), [&](const Rect& c) { return c.Contains(x, y); })) {
                    best = std::max(best, Brightness(x, y));
                }
            }
        }
        return best;
    }

private:
    SDL_Surface* m_surface = nullptr;
};

class LevelBotScreenshot : public apptest::SaveFixture {};

Rect RectOf(const PebblorBehavior& tile, eng::Vec2 size) {
    // The node's position is the tile's centre and size is the full width and height, so half goes
    // to each side.
    const eng::Vec3 c = tile.node()->transform().position();
    return {c.x - size.x / 2, c.y - size.y / 2, c.x + size.x / 2, c.y + size.y / 2};
}

TEST_F(LevelBotScreenshot, MidPlayShowsFacesTintedBlockedTilesAndTheDock) {
    auto db = boardtest::ShippedDatabase();
    ASSERT_NE(db, nullptr);
    GameComponents::Register();
    eng::InstallRendering();
    eng::OffscreenPlatform platform;
    board::LevelBot bot(db, boardtest::Tables());
    const std::string file = (m_folder.Path() / "mid.png").string();
    bool shot = false;
    // Each start value fails its own check below. If no free, blocked or dock tile gets measured,
    // -1 stays under the lower limits and 1000 stays over the upper one.
    int freeBright = -1;
    int blockedBright = 1000;
    int dockBright = -1;
    // A failed ASSERT inside the hook leaves only the hook, not the test. The shot flag, checked
    // after the run, shows that the hook ran and saved its picture.
    bot.SetMidPlayHook([&](int /*level*/) {
        std::string error;
        ASSERT_TRUE(platform.SaveScreenshot(file, error)) << error;
        shot = true;
        Shot image(file);
        ASSERT_TRUE(image.ok()) << IMG_GetError();
        EXPECT_EQ(image.width(), 720);
        EXPECT_EQ(image.height(), 1560);
        // Board tiles: a free one shows its face at full brightness, a blocked one darker (0.7).
        const eng::Vec2 size = board::LevelScaler::TileSize() * 0.9f;
        std::vector<PebblorBehavior*> tiles;
        for (const eng::Ref<PebblorBehavior>& ref : LevelController::LevelGenFunc->m_ActTiles) {
            tiles.push_back(ref.Get());
        }
        for (PebblorBehavior* tile : tiles) {
            std::vector<Rect> covers;
            for (PebblorBehavior* other : tiles) {
                // A smaller layer number lies higher, so only those tiles can hide part of this
                // one.
                if (other != tile && other->LayerID() < tile->LayerID()) {
                    covers.push_back(RectOf(*other, board::LevelScaler::TileSize()));
                }
            }
            const int bright = image.BrightestUncovered(RectOf(*tile, size), covers);
            // A fully hidden tile gives -1. Without this skip it would become the minimum for
            // blocked tiles and pass the check without a pixel seen.
            if (bright < 0) {
                continue;
            }
            if (tile->IsClickable()) {
                freeBright = std::max(freeBright, bright);
            } else {
                blockedBright = std::min(blockedBright, bright);
            }
        }
        // The first dock tile shows its face over the dock bar.
        const std::vector<PebblorBehavior*> inDock = LevelController::Dock.Get()->GetOccupiedTileIndices();
        ASSERT_FALSE(inDock.empty());
        const eng::Vec3 at = inDock.front()->node()->transform().position();
        // Three points side by side above the tile's centre are read and the brightest kept, so a
        // dark part of the picture at one of them doesn't decide the result.
        for (float dx : {-0.2f, 0.0f, 0.2f}) {
            dockBright = std::max(dockBright, image.Brightness(at.x + dx, at.y + 0.3f));
        }
    });
    eng::Log::SetConsole(false);
    const board::LevelBotResult result = bot.PlayLevel(3);
    eng::Log::SetConsole(true);
    ASSERT_TRUE(result.error.empty()) << result.error;
    ASSERT_TRUE(shot) << "the hook ran mid-play";
    EXPECT_GT(freeBright, 220) << "a free face is bright";
    // A white face of 255 tinted by 0.7 comes to about 178, which leaves a margin under 200.
    EXPECT_LT(blockedBright, 200) << "a blocked face is tinted";
    EXPECT_GT(dockBright, 200) << "the dock holds a tile";
}

} // namespace
