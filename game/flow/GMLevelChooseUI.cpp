/*
 * Drives the testers' panel and the overlay in the game scene. The panel tells its clicks apart by
 * comparing button pointers, and changes player data through GPUserDataManager or enters another
 * level through GameController::LoadLevel. The overlay is active under the panel's own opening
 * condition, reloads the current level with a text from its configuration row, and can open the
 * panel. In the full game it also follows the player data through OnDataChanged, so changes
 * reported there reach its labels.
 */
#include "game/flow/GMLevelChooseUI.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/data/ComponentFields.h"
#include "engine/platform/SystemServices.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/core/MethodExtensions.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "framework/ui/UIModule.h"
#include "game/app/ConfigHelper.h"
#include "game/app/GPUserData.h"
#include "game/app/GPUserDataManager.h"
#include "game/app/GameUtility.h"
#include "game/app/config/Tables.h"
#include "game/app/data/GameData.h"
#include "game/board/LevelController.h"
#include "game/board/LevelDatabase.h"
#include "game/flow/GameController.h"
#include "game/sdk/GameBAData.h"

using board::LevelController;

using Marrowlight::GameSDK::GameBAData;
using app::ConfigHelper;
using app::GPUserData;
using app::GPUserDataManager;
using app::GameData;
using app::GameUtility;

namespace flow {

namespace {

constexpr eng::Color PICKED{0.0f, 1.0f, 0.0f, 1.0f};
constexpr eng::Color UNPICKED{1.0f, 1.0f, 1.0f, 1.0f};

void Tint(TButton* button, const eng::Color& colour) {
    if (button == nullptr) {
        return;
    }
    if (auto* image = button->node()->GetComponent<eng::Image>()) {
        image->SetColor(colour);
    }
}

[[nodiscard]] int LevelCount() {
    // A live database wins over the file, so the count matches the levels actually in use.
    if (const board::LevelDatabase* db = LevelController::Database()) {
        return db->AmountOfLevels();
    }
    // No level machinery yet (the panel opened outside the game scene): the database file itself.
    static const int fromFile = [] {
        // The static runs this once. Its result is kept for later calls, including the fallback to
        // maxLevelNum after a failed load.
        auto loaded = board::LevelDatabase::Load();
        return loaded.ok() ? loaded.value()->AmountOfLevels() : GPUserDataManager::maxLevelNum;
    }();
    return fromFile;
}

/// The level-configuration row of the loaded level, or none (logged).
[[nodiscard]] const cfg::Game::GameLevelConfig* LoadedLevelRow(int index) {
    // Rows are keyed by the 1-based level number, so index 0 reads row 1.
    const auto& tables = ConfigHelper::Tables();
    const cfg::Game::GameLevelConfig* row =
        tables != nullptr ? tables->TbGameLeveConfig().GetOrDefault(index + 1) : nullptr;
    if (row == nullptr) {
        eng::Log::Error("UITestDynamicLevel: no level configuration for level " + std::to_string(index + 1));
    }
    return row;
}

} // namespace

bool GMLevelChooseUI::CanOpen() {
    const BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting();
    return GameData::BFromStartScene() && setting != nullptr && setting->GmMode();
}

std::shared_ptr<GMLevelChooseUI> GMLevelChooseUI::TryOpen() {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    if (!CanOpen() || ui == nullptr) {
        eng::Log::Warning("GMLevelChooseUI: the debug tools open only in the full game with debug mode on");
        return nullptr;
    }
    return ui->OpenPanel<GMLevelChooseUI>();
}

std::optional<int> GMLevelChooseUI::JumpIndex(int levelNumber) {
    // With 100 levels, 1 gives index 0, 250 gives 99 and 0 gives none. The inner max keeps the
    // result at 0 when the database is empty.
    if (levelNumber - 1 < 0) {
        return std::nullopt;
    }
    // A number past the database would enter a level that does not exist.
    return std::min(levelNumber - 1, std::max(0, LevelCount() - 1));
}

TButton* GMLevelChooseUI::Button(std::string_view field) const {
    // Pairs each field name with its reference. An unknown name and an unset reference both come
    // back as null.
    const std::pair<std::string_view, const eng::Ref<TButton>*> buttons[] = {
        {"closeButton", &closeButton}, {"sureBtn", &sureBtn},     {"addItemsBtn", &addItemsBtn}, {"buttonA", &buttonA},
        {"buttonB", &buttonB},         {"deleteBtn", &deleteBtn}, {"addCoinBtn", &addCoinBtn}};
    for (const auto& [name, ref] : buttons) {
        if (name == field) {
            return ref->Get();
        }
    }
    return nullptr;
}

void GMLevelChooseUI::OnOpen() {
    GPLevelChooseDlgBase::OnOpen();
    // Besides the labels, this calls SetGMLevelJump, so opening the panel does that too.
    RefreshABStateShow();
    GameBAData::ExcuteGMMode();
}

void GMLevelChooseUI::OnClicked(eng::Button* button) {
    GPLevelChooseDlgBase::OnClicked(button);
    GPUserDataManager* data = GPUserDataManager::Instance();
    // The chain ends in a catch-all: a button not named here, closeButton included, closes the
    // panel.
    if (button == sureBtn.Get()) {
        const eng::InputField* input = inputField.Get();
        JumpToLevel(input != nullptr ? input->text() : std::string());
    } else if (button == addItemsBtn.Get()) {
        data->AddHintItem(ADD_ITEM_COUNT);
        data->AddShuffleItem(ADD_ITEM_COUNT);
        data->AddUndoItem(ADD_ITEM_COUNT);
    } else if (button == deleteBtn.Get()) {
        WipeSavedData();
    } else if (button == buttonA.Get()) {
        ChooseAOrB(0);
    } else if (button == buttonB.Get()) {
        ChooseAOrB(1);
    } else if (button == addCoinBtn.Get()) {
        data->AddCoin(ADD_COIN_COUNT);
    } else {
        (void)DestroySelf();
    }
}

void GMLevelChooseUI::JumpToLevel(const std::string& text) {
    // The number is read before the panel is destroyed, and the steps after that use no member of
    // it. A number below 1 therefore only closes the panel.
    const int n = Core::Tools::MethodExtension::MethodExtensions::ToInt(text);
    (void)DestroySelf();
    const std::optional<int> index = JumpIndex(n);
    if (!index.has_value()) {
        return;
    }
    // The player's record moves along with the scene. As forceOpen is false below, a valid
    // snapshot of that same level is resumed instead of a fresh start.
    GPUserDataManager::Instance()->SetLevelNum(*index);
    GameController::LoadLevel(*index, nullptr, "", 0, false);
}

void GMLevelChooseUI::WipeSavedData() {
    // Preferences go first; the other way round would delete any keys that ResetData writes.
    eng::SystemServices::DeleteAllPrefs();
    GPUserDataManager::Instance()->ResetData();
}

void GMLevelChooseUI::ChooseAOrB(int state) {
    // 0 picks group A and 1 picks group B. The refresh reads the group back from the manager, so
    // the panel shows the one in effect.
    GPUserDataManager::Instance()->SetForceABState(state);
    RefreshABStateShow();
}

void GMLevelChooseUI::RefreshABStateShow() {
    if (eng::Text* uid = uidInfo.Get()) {
        uid->SetText(std::to_string(GameUtility::GetDeviceIdHashCode()));
    }
    // Any state other than 1 is shown as A.
    const bool groupB = GPUserDataManager::Instance()->GetUserABState() == 1;
    if (eng::Text* ab = abInfo.Get()) {
        ab->SetText(groupB ? "B" : "A");
    }
    Tint(buttonB.Get(), groupB ? PICKED : UNPICKED);
    Tint(buttonA.Get(), groupB ? UNPICKED : PICKED);
    if (BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting()) {
        setting->SetGMLevelJump();
    }
}

void UITestDynamicLevel::Start() {
    node()->SetActive(GMLevelChooseUI::CanOpen());
    RefreshLabels();
    if (GameData::BFromStartScene()) {
        // The handler captures this directly, so it must not outlive the component; OnDestroy
        // disconnects it.
        m_dataChanged =
            GPUserDataManager::Instance()->OnDataChanged.Connect([this](const std::string&) { RefreshLabels(); });
    }
}

void UITestDynamicLevel::OnDestroy() {
    m_dataChanged.Disconnect();
    // The flag falls with the overlay: CanOpen and the full-game branches of GameController read
    // false until something sets it again.
    GameData::SetBFromStartScene(false);
}

void UITestDynamicLevel::RefreshLabels() {
    const GPUserData& data = GPUserDataManager::GPUserData();
    if (eng::Text* win = winLb.Get()) {
        win->SetText("WIN:" + std::to_string(data.continusWinCnt()));
    }
    if (eng::Text* fail = failLb.Get()) {
        fail->SetText("Fail:" + std::to_string(data.continusFailCnt()));
    }
}

void UITestDynamicLevel::OnDefaultClick() {
    const int index = LevelController::LoadedLevelIndex;
    // Without a row the click only logs and the running level stays.
    if (const auto* row = LoadedLevelRow(index)) {
        GameController::LoadLevel(index, nullptr, row->DefaultCfg(), 0, false);
    }
}

void UITestDynamicLevel::OnBtnWinClick(int k) {
    const int index = LevelController::LoadedLevelIndex;
    const auto* row = LoadedLevelRow(index);
    if (row == nullptr) {
        return;
    }
    const std::string texts[] = {row->Win1(), row->Win2(), row->Win3(), row->Win4()};
    // k counts from 1, so k = 2 picks Win2. A k outside 1 to 4 still reloads the level, with an
    // empty text.
    const std::string text = k >= 1 && k <= 4 ? texts[k - 1] : std::string();
    eng::Log::Info("Level " + std::to_string(index + 1) + ", Win" + std::to_string(k) + " value: " + text);
    // forceOpen is true here, unlike for the default and fail buttons, so a snapshot of the level
    // is not resumed.
    GameController::LoadLevel(index, nullptr, text, 0, true);
}

void UITestDynamicLevel::OnBtnFailClick(int k) {
    const int index = LevelController::LoadedLevelIndex;
    const auto* row = LoadedLevelRow(index);
    if (row == nullptr) {
        return;
    }
    const std::string texts[] = {row->Fail1(), row->Fail2(), row->Fail3(), row->Fail4()};
    GameController::LoadLevel(index, nullptr, k >= 1 && k <= 4 ? texts[k - 1] : std::string(), 0, false);
}

void UITestDynamicLevel::OnBtnChooseClick() {
    (void)GMLevelChooseUI::TryOpen();
}

void DevPanelEnabler::RegisterPanel(eng::Node* node) {
    // Only the latest panel is kept, and registering null forgets it. The Ref makes Panel() return
    // null once the node is gone.
    s_panel = node;
    if (node != nullptr) {
        node->SetActive(false);
    }
}

namespace GMTools {

void Register() {
    eng::RegisterWithFields<UITestDynamicLevel>("UITestDynamicLevel");
}

} // namespace GMTools

} // namespace flow
