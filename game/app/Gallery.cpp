/*
 * Opens the registered views one after another in a running engine and saves a picture of each,
 * driving the frame loop itself. The entries sit in one shared table, which RegisterAll fills
 * through the area classes and Run walks in order. Before the first entry, Run lets the scene
 * start, loads the tables and data modules if they are absent and refreshes the translations. Each
 * entry then passes through open, settle, capture, close and panel clean-up, so the panels of one
 * view do not stay for the next picture.
 */
#include "game/app/Gallery.h"

#include <algorithm>
#include <set>

#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "framework/localization/LocalizeMgr.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "game/app/ConfigHelper.h"
#include "game/app/data/GameData.h"
#include "game/flow/CompleteGallery.h"
#include "game/flow/MainMenuGallery.h"
#include "game/flow/LevelPagesGallery.h"
#include "game/meta/MetaGallery.h"
#include "game/flow/UIGameOverGallery.h"
#include "game/flow/ScreensGallery.h"
#include "game/flow/SettingsGallery.h"

namespace app {

namespace {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;
constexpr float START_SECONDS = 1.5f; ///< the scene's own start-up before the first entry

// The table is built on first use, so Register does not depend on the order in which static
// objects are initialised.
std::vector<Gallery::Entry>& Table() {
    static std::vector<Gallery::Entry> entries;
    return entries;
}

// Each frame advances by a fixed 1/60 second however long it really takes, so the duration is
// simulated time: 0.8 seconds is about 48 frames. Zero or less runs none.
std::int64_t RunFor(eng::Engine& engine, eng::Platform& platform, float seconds) {
    std::int64_t frames = 0;
    for (float t = 0.0f; t < seconds; t += FRAME_SECONDS, ++frames) {
        (void)platform.PumpEvents(engine);
        engine.RunFrame(FRAME_SECONDS);
    }
    return frames;
}

std::set<std::string> OpenPanelIds() {
    std::set<std::string> ids;
    if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
        for (const auto& [id, panel] : ui->Panels()) {
            ids.insert(id);
        }
    }
    return ids;
}

} // namespace

// The replacement keeps the old entry's place, so calling RegisterAll again neither adds
// duplicates nor changes the order of the pictures.
void Gallery::Register(Entry entry) {
    for (Entry& e : Table()) {
        if (e.className == entry.className) {
            e = std::move(entry);
            return;
        }
    }
    Table().push_back(std::move(entry));
}

const std::vector<Gallery::Entry>& Gallery::Entries() {
    return Table();
}

void Gallery::RegisterAll() {
    meta::MetaGallery::Register();
    flow::UIGameOverGallery::Register();
    flow::SettingsGallery::Register();
    flow::CompleteGallery::Register();
    flow::MainMenuGallery::Register();
    flow::LevelPagesGallery::Register();
    flow::ScreensGallery::Register();
}

// The returned views point into argv or at a string literal, so argv must outlive them.
std::vector<std::string_view> Gallery::TakeFlag(int argc, const char* const* argv, std::string& dir,
                                                std::string& error) {
    std::vector<std::string_view> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--gallery") {
            // A following argument that begins with two dashes is taken for another flag, not for
            // the folder, so "--gallery --frames=5" is an error.
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
                error = "--gallery needs a folder";
                return rest;
            }
            dir = argv[++i];
        } else if (arg.starts_with("--gallery=")) {
            // 10 is the length of "--gallery=", so "--gallery=out" leaves "out".
            dir = std::string(arg.substr(10));
        } else {
            rest.push_back(arg);
        }
    }
    if (dir.empty() && error.empty() && std::find(rest.begin(), rest.end(), "--gallery=") != rest.end()) {
        error = "--gallery needs a folder";
    }
    if (!dir.empty()) {
        rest.push_back("--frames=1"); // the gallery runs its own frames; a headless run needs a limit
    }
    return rest;
}

std::int64_t Gallery::Run(eng::Engine& engine, eng::Platform& platform, const std::filesystem::path& dir,
                          int& failures) {
    RegisterAll();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::int64_t frames = RunFor(engine, platform, START_SECONDS);
    // A development scene loads neither the tables with their data modules nor the translations.
    if (GameData::Shop() == nullptr) {
        const eng::Status tables = ConfigHelper::Initialize();
        // A failed table load is passed on as the data status: the modules are not registered
        // without their tables, and the one message below reports either failure.
        const eng::Status data = tables.ok() ? GameData::RegisterData() : tables;
        if (!data.ok()) {
            eng::Log::Error("gallery: the data modules did not load: " + data.error());
        }
    }
    if (BrineFramework::LocalizeMgr* localize = BrineFramework::LocalizeMgr::Instance()) {
        localize->UpdateSources();
    }
    for (const Entry& entry : Entries()) {
        // Remembers which panels were open already, so that the clean-up below destroys only those
        // this entry added.
        const std::set<std::string> before = OpenPanelIds();
        entry.open();
        frames += RunFor(engine, platform, entry.settleSeconds);
        std::string error;
        const std::filesystem::path file = dir / (entry.className + ".png");
        if (platform.SaveScreenshot(file.string(), error)) {
            eng::Log::Info("gallery: " + file.string());
        } else {
            eng::Log::Error("gallery: " + entry.className + ": " + error);
            ++failures;
        }
        if (entry.close) {
            entry.close();
        }
        if (BrineFramework::UIModule* ui = BrineFramework::GameModule::UI()) {
            // The loop walks a copied set of ids, so destroying a panel cannot disturb the
            // iteration.
            for (const std::string& id : OpenPanelIds()) {
                if (!before.contains(id)) {
                    (void)ui->DestroyPanel(id);
                }
            }
        }
        frames += RunFor(engine, platform, FRAME_SECONDS * 2);
    }
    return frames;
}

} // namespace app
