// The bot's screenshots.
#include "game/flow/AutoPlayerShots.h"

#include <cctype>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/time/Time.h"
#include "framework/modules/GameModule.h"
#include "framework/ui/UIModule.h"
#include "framework/ui/UIPanel.h"
#include "game/flow/UIComplete.h"
#include "game/flow/UICompleteAdAward.h"
#include "game/flow/UIGame.h"
#include "kit/ui/PageManager.h"

namespace flow {

namespace {

/// The complete page's controls come in CONTROLS_AT after its show, under a touch cover that lifts once the
/// reel has started, and the reel spins on a little longer: until then the page is still arriving.
bool CompleteFullyShown() {
    // A page that is missing or no longer displayed counts as shown. This releases an entry still
    // waiting on it; otherwise AnyPending would stay true and hold the bot's taps for good.
    const UIComplete* page = kit::PageManager::GetPage<UIComplete>();
    if (page == nullptr || !page->IsPageDisplayed()) {
        return true;
    }
    const eng::Button* next = page->NextButton();
    const eng::Node* cover = page->Page() != nullptr ? page->Page()->TouchCover() : nullptr;
    const UICompleteAdAward* reel = page->AdAward();
    // The button is required, while a missing cover or reel holds nothing back. Activity is tested
    // in the hierarchy, so a button under an inactive parent still counts as not there.
    return next != nullptr && next->node()->activeInHierarchy() && (cover == nullptr || !cover->activeInHierarchy()) &&
           (reel == nullptr || !reel->IsAnimating());
}

bool GuideFullyShown() {
    const UIGame* page = kit::PageManager::GetPage<UIGame>();
    const eng::Node* guide = page != nullptr ? page->Part(UIGame::Element::Guide) : nullptr;
    // The guide pops in by scale, and 0.999 stands for full size so that a last step ending a
    // rounding error under 1 does not hold the picture back. Only the x scale is read.
    return guide == nullptr || !guide->activeInHierarchy() || guide->transform().localScale().x >= 0.999f;
}

} // namespace

AutoPlayerShots::AutoPlayerShots(std::filesystem::path dir, Saver saver)
    : m_dir(std::move(dir)), m_saver(std::move(saver)) {
    // The newest instance becomes the one AnyPending answers for.
    s_current = this;
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
    // A folder that cannot be made is only logged: the hooks are still connected, and a save that
    // fails later logs its own error.
    if (ec) {
        eng::Log::Error("screenshot-dir: cannot make " + m_dir.string() + ": " + ec.message());
    }
    m_hook = eng::Engine::Main().ConnectPhaseHook(eng::Phase::EndOfFrame, [this] { OnFrame(); });
    m_pageOpened = kit::PageManager::PageOpened.Connect([this](kit::UIPage* page) {
        // Pages are named by their node, so the level-complete page is matched in FullyShown only
        // while its node is called "UIComplete".
        if (page != nullptr && page->node() != nullptr) {
            Notice(page->node()->name());
        }
    });
}

AutoPlayerShots::~AutoPlayerShots() {
    // A later instance may have taken the slot, and clearing it then would cut the bot's pause off
    // from the live one.
    if (s_current == this) {
        s_current = nullptr;
    }
}

bool AutoPlayerShots::AnyPending() {
    return s_current != nullptr && !s_current->m_pending.empty();
}

void AutoPlayerShots::Notice(const std::string& name) {
    // The name is marked as seen at the notice, not at the save. PollPanels can therefore report
    // the same panel each frame and queue it once, and a picture that failed is not tried again.
    if (name.empty() || !m_seen.insert(name).second) {
        return;
    }
    if (name == SCENE_COVER) {
        // Due at once: the next OnFrame, in this same frame if it has not run yet, finds both
        // limits reached.
        m_pending.push_back({name, eng::Time::frameCount(), eng::Time::unscaledTime(), false});
        return;
    }
    // Both limits must pass: a notice at frame 100 and 5.0 s is due from frame 102 and 5.4 s. If
    // the view is not fully shown yet, OnFrame replaces both values once it is.
    m_pending.push_back({name, eng::Time::frameCount() + SETTLE_FRAMES,
                         eng::Time::unscaledTime() + static_cast<double>(SETTLE_SECONDS), !FullyShown(name)});
}

bool AutoPlayerShots::FullyShown(const std::string& name) {
    if (name == GUIDE_SHOT) {
        return GuideFullyShown();
    }
    return name != "UIComplete" || CompleteFullyShown();
}

std::string AutoPlayerShots::PanelClass(const std::string& panelId) {
    std::size_t end = panelId.size();
    // Strips trailing digits only: "ShopPanel12" gives "ShopPanel", while an id made up of digits
    // alone is kept whole so the name is never cut to nothing. The cast matters because isdigit is
    // undefined for negative char values.
    while (end > 0 && std::isdigit(static_cast<unsigned char>(panelId[end - 1])) != 0) {
        --end;
    }
    return end == 0 ? panelId : panelId.substr(0, end);
}

void AutoPlayerShots::PollPanels() {
    if (const UIGame* page = kit::PageManager::GetPage<UIGame>();
        page != nullptr && page->IsPageDisplayed() && page->IsGuideShown()) {
        Notice(GUIDE_SHOT);
    }
    const BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    if (ui == nullptr) {
        return;
    }
    for (const auto& [id, panel] : ui->Panels()) {
        // Panels are polled for the Idle state, so one still in another show state is picked up on
        // a later frame.
        if (panel != nullptr && panel->showState() == BrineFramework::UIPanelShowState::Idle) {
            Notice(PanelClass(id));
        }
    }
}

void AutoPlayerShots::OnFrame() {
    // Polling comes first so that a view found now is already in the queue for the pass below.
    PollPanels();
    const std::int64_t now = eng::Time::frameCount();
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->waitsForShown && FullyShown(it->name)) {
            // Settles from now, so the last pop-in has landed as well.
            it->waitsForShown = false;
            it->dueFrame = now + SETTLE_FRAMES;
            it->dueTime = eng::Time::unscaledTime() + static_cast<double>(SETTLE_SECONDS);
        }
        // At 60 frames a second the 0.4 s is the longer limit, about 24 frames; with very slow
        // frames the two-frame limit is what makes sure the view has been drawn.
        if (it->waitsForShown || it->dueFrame > now || it->dueTime > eng::Time::unscaledTime()) {
            ++it;
            continue;
        }
        const std::filesystem::path file = m_dir / (it->name + ".png");
        std::string error;
        // An unset saver counts as a failure with an empty reason. Saved or not, the entry is
        // erased below, so one bad file cannot keep the bot paused.
        if (m_saver && m_saver(file.string(), error)) {
            m_saved.push_back(it->name);
        } else {
            eng::Log::Error("screenshot-dir: " + it->name + ": " + error);
        }
        it = m_pending.erase(it);
    }
}

std::vector<std::string_view> AutoPlayerShots::TakeFlag(const std::vector<std::string_view>& args, std::string& dir,
                                                        std::string& error) {
    std::vector<std::string_view> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--screenshot-dir") {
            // A following argument that begins with "--" is taken for another flag, not for the
            // folder. The answer then holds only the arguments before this point, so error has to
            // be checked first.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                error = "--screenshot-dir needs a folder";
                return rest;
            }
            dir = std::string(args[++i]);
        } else if (arg.starts_with("--screenshot-dir=")) {
            // 17 is the length of "--screenshot-dir=", so "--screenshot-dir=out" gives "out". If
            // the flag is repeated, the last folder given wins.
            dir = std::string(arg.substr(17));
            if (dir.empty()) {
                error = "--screenshot-dir needs a folder";
            }
        } else {
            rest.push_back(arg);
        }
    }
    return rest;
}

} // namespace flow
