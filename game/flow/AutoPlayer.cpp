// The autoplay bot.
#include "game/flow/AutoPlayer.h"

#include <cstdio>
#include <map>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/RaycastController.h"
#include "game/flow/GameController.h"
#include "game/flow/GamePages.h"
#include "game/flow/UISettings.h"
#include "game/meta/UIPrivacyDlg.h"
#include "kit/ui/PageManager.h"

namespace {

/// The screen point of a UI element's centre.
std::optional<eng::Vec2> CentreOf(const eng::Component* control) {
    const eng::RectTransform* rect =
        control != nullptr ? control->node()->GetComponent<eng::RectTransform>() : nullptr;
    if (rect == nullptr || !control->node()->activeInHierarchy()) {
        return std::nullopt;
    }
    const auto corners = rect->GetWorldCorners();
    const eng::Vec3 mid{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, corners[0].z};
    const eng::Camera* camera = rect->eventCamera();
    if (camera == nullptr) {
        return eng::Vec2{mid.x, mid.y};
    }
    const eng::Vec3 screen = camera->WorldToScreenPoint(mid);
    return eng::Vec2{screen.x, screen.y};
}

template <class Page> std::optional<eng::Vec2> PageButton(const char* path) {
    Page* page = kit::PageManager::GetPage<Page>();
    if (page == nullptr || !page->IsPageDisplayed()) {
        return std::nullopt;
    }
    return CentreOf(page->FindButton(path));
}

/// The complete page's next button, once the page shows it.
std::optional<eng::Vec2> CompleteNextButton() {
    const UIComplete* page = kit::PageManager::GetPage<UIComplete>();
    return page != nullptr && page->IsPageDisplayed() ? CentreOf(page->NextButton()) : std::nullopt;
}

bool BoardTakesTaps() {
    const DockBehavior* dock = LevelController::Dock.Get();
    return GameController::isGameActive && !GameController::IsWinPending() && RaycastController::isActive &&
           LevelController::IsLevelLoaded() && !LevelController::IsBusy() && LevelController::SubmitIsAllowed() &&
           (dock == nullptr || dock->IsSettled());
}

} // namespace

AutoPlayer::AutoPlayer(Reporter reporter) : m_reporter(std::move(reporter)) {
    if (!m_reporter) {
        m_reporter = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        };
    }
    m_hook = eng::Engine::Main().AddPhaseHook(eng::Phase::LateUpdate, [this] { OnFrame(); });
}

AutoPlayer::~AutoPlayer() {
    (void)eng::Engine::Main().RemovePhaseHook(m_hook);
}

PebblorBehavior* AutoPlayer::PickTile() {
    const std::vector<PebblorBehavior*> free = LevelController::GetClickableTiles();
    std::map<const TileData*, int> inDock;
    if (const DockBehavior* dock = LevelController::Dock.Get()) {
        for (const PebblorBehavior* tile : dock->GetOccupiedTileIndices()) {
            ++inDock[tile->tileData.get()];
        }
    }
    std::map<const TileData*, int> freeKinds;
    for (const PebblorBehavior* tile : free) {
        ++freeKinds[tile->tileData.get()];
    }
    PebblorBehavior* best = nullptr;
    int bestScore = -1;
    for (PebblorBehavior* tile : free) {
        const int docked = inDock.count(tile->tileData.get()) != 0 ? inDock[tile->tileData.get()] : 0;
        const int loose = freeKinds[tile->tileData.get()];
        const int score = docked % 3 == 2 ? 100 : (docked > 0 ? 50 + loose : (loose >= 3 ? 20 : loose * 5));
        if (score > bestScore) {
            best = tile;
            bestScore = score;
        }
    }
    return best;
}

std::optional<eng::Vec2> AutoPlayer::NextTarget() {
    if (std::shared_ptr<UIPrivacyDlg> privacy = UIPrivacyDlg::Instance()) {
        eng::Button* ok = nullptr;
        (void)privacy->FindComponent("okBtn", ok);
        return CentreOf(ok);
    }
    if (const UISettings* settings = kit::PageManager::GetPage<UISettings>();
        settings != nullptr && settings->IsOpened() && settings->View() != nullptr) {
        return CentreOf(settings->View()->CloseButton());
    }
    for (const auto& target : {PageButton<UIGame>(UIGame::GUIDE_BUTTON), CompleteNextButton(),
                               PageButton<UIGameOver>(UIGameOver::REPLAY_BUTTON),
                               PageButton<UIMainMenu>(UIMainMenu::PLAY_BUTTON)}) {
        if (target) {
            return target;
        }
    }
    if (!BoardTakesTaps()) {
        return std::nullopt;
    }
    const PebblorBehavior* tile = PickTile();
    const eng::Camera* camera = eng::Camera::main();
    if (tile == nullptr || camera == nullptr) {
        return std::nullopt;
    }
    const eng::Vec3 screen = camera->WorldToScreenPoint(tile->node()->transform().position());
    return eng::Vec2{screen.x, screen.y};
}

void AutoPlayer::Report() {
    const GameController::LevelOutcome outcome = GameController::lastOutcome;
    if (outcome == GameController::LevelOutcome::None) {
        m_outcomeSeen = false;
        return;
    }
    if (m_outcomeSeen) {
        return;
    }
    m_outcomeSeen = true;
    const bool won = outcome == GameController::LevelOutcome::Completed;
    (won ? m_won : m_lost) += 1;
    m_reporter("level " + std::to_string(LevelController::LoadedLevelIndex) + (won ? " won" : " lost"));
}

void AutoPlayer::OnFrame() {
    Report();
    if (m_pressed) {
        eng::Input::InjectPointerUp(*m_pressed);
        m_pressed.reset();
        m_wait = TAP_GAP;
        return;
    }
    m_wait -= eng::Time::deltaTime();
    if (m_wait > 0.0f) {
        return;
    }
    if (const std::optional<eng::Vec2> target = NextTarget()) {
        eng::Input::InjectPointerDown(*target);
        m_pressed = target;
    }
}
