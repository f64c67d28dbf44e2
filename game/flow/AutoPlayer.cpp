// The autoplay bot.
#include "game/flow/AutoPlayer.h"
#include "game/flow/AutoPlayerShots.h"

#include <cstdio>
#include <map>

#include "engine/input/Input.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/board/DockBehavior.h"
#include "game/board/LevelController.h"
#include "game/board/PebblorBehavior.h"
#include "game/board/RaycastController.h"
#include "game/board/TileEffect.h"
#include "game/flow/GameController.h"
#include "game/app/data/GameData.h"
#include "game/flow/GamePages.h"
#include "game/flow/PUBehavior.h"
#include "game/flow/PUController.h"
#include "game/flow/PUUIBehavior.h"
#include "game/flow/PUUIController.h"
#include "game/flow/UISettings.h"
#include "game/meta/UIApplyNotificationDlg.h"
#include "game/meta/UIPrivacyDlg.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "game/meta/UIGoldTreePanels.h"
#include "game/meta/UIRankChangeDlg.h"
#include "game/meta/UIRatesDlg.h"
#include "kit/ui/PageManager.h"

using board::DockBehavior;
using board::LevelController;
using board::PebblorBehavior;
using board::RaycastController;
using board::TileData;
using meta::UIGoldTreePerfectCollect;
using meta::UIApplyNotificationDlg;
using meta::UIPrivacyDlg;
using meta::UIRankChangeDlg;
using meta::UIRatesDlg;

using app::GameData;

namespace flow {

namespace {

/// The screen point of a UI element's centre.
/// The point, when a tap there reaches the control as a player's would: the topmost UI hit is the control or
/// a part of it (none while another view covers it or it is still moving into place).
std::optional<eng::Vec2> OnTop(const eng::Component* control, eng::Vec2 point) {
    const eng::RaycastResult hit = eng::EventSystem::Main().RaycastTop(point);
    const eng::Node* node = hit.node.Get();
    if (node != nullptr && node != control->node() && !node->IsChildOf(control->node())) {
        return std::nullopt;
    }
    return point;
}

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
        return OnTop(control, eng::Vec2{mid.x, mid.y});
    }
    const eng::Vec3 screen = camera->WorldToScreenPoint(mid);
    return OnTop(control, eng::Vec2{screen.x, screen.y});
}

template <class Page> std::optional<eng::Vec2> PageButton(const char* path) {
    Page* page = kit::PageManager::GetPage<Page>();
    if (page == nullptr || !page->IsPageDisplayed()) {
        return std::nullopt;
    }
    return CentreOf(page->FindButton(path));
}

/// The first-play guide's button while the in-level page shows it.
std::optional<eng::Vec2> GuideButton() {
    const UIGame* page = kit::PageManager::GetPage<UIGame>();
    if (page == nullptr || !page->IsPageDisplayed() || page->View() == nullptr) {
        return std::nullopt;
    }
    return CentreOf(page->View()->OkBtn.Get());
}

/// The button at the path below an open panel of that class.
template <class Panel> std::optional<eng::Vec2> PanelButton(const char* path) {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    std::shared_ptr<Panel> panel = ui != nullptr && ui->ExistPanel<Panel>() ? ui->GetPanel<Panel>() : nullptr;
    eng::Node* node = panel != nullptr && panel->viewNode() != nullptr ? panel->viewNode()->Find(path) : nullptr;
    return node != nullptr ? CentreOf(node->GetComponent<eng::Button>()) : std::nullopt;
}

/// The gold-tree panels of a won level: the praise's button, then the rank change's once its animation ends.
std::optional<eng::Vec2> GoldTreeButton() {
    if (auto praise = PanelButton<UIGoldTreePerfectCollect>("Frame/backBtn")) {
        return praise;
    }
    const UIRankChangeDlg* rank = UIRankChangeDlg::Instance();
    if (rank == nullptr || rank->parked() || !rank->TouchEnabled()) {
        return std::nullopt;
    }
    return PanelButton<UIRankChangeDlg>("safeArea/Frame/continueBtn");
}

/// A prompt that opens over the pages by itself (the rating, the notification permission): a player closes it
/// with its cross before going on below it.
std::optional<eng::Vec2> PromptCloseButton() {
    if (auto rate = PanelButton<UIRatesDlg>("Frame/closeBtn")) {
        return rate;
    }
    return PanelButton<UIApplyNotificationDlg>("Frame/closeBtn");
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

/// Two free slots or fewer and no free tile completes a triple in the dock.
bool Stuck() {
    const DockBehavior* dock = LevelController::Dock.Get();
    if (dock == nullptr || dock->GetSlotsAvailable() > 2) {
        return false;
    }
    std::map<const TileData*, int> inDock;
    for (const PebblorBehavior* tile : dock->GetOccupiedTileIndices()) {
        ++inDock[tile->tileData.get()];
    }
    for (const PebblorBehavior* tile : LevelController::GetClickableTiles()) {
        if (auto it = inDock.find(tile->tileData.get()); it != inDock.end() && it->second % 3 == 2) {
            return false;
        }
    }
    return true;
}

/// The first power-up button a player would press when stuck: shuffle, hint, then undo, open, free and owned
/// (or, in the full game, affordable with coins).
const PUUIBehavior* PowerUpToPress() {
    const PUUIController* bar = PUController::PowerUpsUIController();
    if (bar == nullptr) {
        return nullptr;
    }
    for (PUType type : {PUType::Shuffle, PUType::Hint, PUType::Undo}) {
        const PUUIBehavior* button = bar->GetPanel(type);
        if (button == nullptr || !button->IsActive() || button->BtnState() != enBtnState::Default ||
            button->Behavior() == nullptr || button->Behavior()->IsBusy()) {
            continue;
        }
        if (button->GetAmount() > 0 || (GameData::BFromStartScene() && button->BuyOrWatchAd())) {
            return button;
        }
    }
    return nullptr;
}

/// What the board looks like now, so one stuck position gets one power-up press.
int BoardState() {
    const DockBehavior* dock = LevelController::Dock.Get();
    const int docked = dock != nullptr ? static_cast<int>(dock->GetOccupiedTileIndices().size()) : 0;
    return docked * 10000 + static_cast<int>(LevelController::GetActiveTiles(false).size());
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

namespace {

constexpr int TREE_DOCK_LIMIT = 4; ///< dock tiles up to which a tree is worth an unmatched slot
constexpr int TREE_BONUS = 45;     ///< lifts a lone tree over a pair in the dock, not over a match

bool HoldsGoldenTree(const PebblorBehavior& tile) {
    const board::TileEffect* effect = tile.effect.Get();
    return effect != nullptr && effect->EffectType() == board::TileEffectType::GoldenTree;
}

} // namespace

PebblorBehavior* AutoPlayer::PickTile() {
    const std::vector<PebblorBehavior*> free = LevelController::GetClickableTiles();
    std::map<const TileData*, int> inDock;
    const DockBehavior* dock = LevelController::Dock.Get();
    if (dock != nullptr) {
        for (const PebblorBehavior* tile : dock->GetOccupiedTileIndices()) {
            ++inDock[tile->tileData.get()];
        }
    }
    std::map<const TileData*, int> freeKinds;
    for (const PebblorBehavior* tile : free) {
        ++freeKinds[tile->tileData.get()];
    }
    // A player picks up a free golden tree before the next moves crack it, while the dock has room to spare.
    const bool roomForATree = dock != nullptr && dock->Rules().GetOccupiedSlotsCount() <= TREE_DOCK_LIMIT;
    PebblorBehavior* best = nullptr;
    int bestScore = -1;
    for (PebblorBehavior* tile : free) {
        const int docked = inDock.count(tile->tileData.get()) != 0 ? inDock[tile->tileData.get()] : 0;
        const int loose = freeKinds[tile->tileData.get()];
        int score = docked % 3 == 2 ? 100 : (docked > 0 ? 50 + loose : (loose >= 3 ? 20 : loose * 5));
        if (roomForATree && HoldsGoldenTree(*tile)) {
            score += TREE_BONUS;
        }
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
    for (const auto& target : {PromptCloseButton(), GoldTreeButton(), GuideButton(), CompleteNextButton(),
                               PageButton<UIGameOver>(UIGameOver::REPLAY_BUTTON),
                               PageButton<UIMainMenu>(UIMainMenu::PLAY_BUTTON)}) {
        if (target) {
            return target;
        }
    }
    if (!BoardTakesTaps()) {
        return std::nullopt;
    }
    if (const PUUIBehavior* button = Stuck() ? PowerUpToPress() : nullptr) {
        if (BoardState() != s_poweredState) {
            s_poweredState = BoardState();
            return CentreOf(button->node()->GetComponent<eng::Button>());
        }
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
    if (!m_pressed && AutoPlayerShots::AnyPending()) {
        return; // the view stays as shown until its picture is taken
    }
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

} // namespace flow
