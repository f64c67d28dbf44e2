#include "game/flow/SettingsGallery.h"

#include "engine/ui/Text.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/setting/SettingModule.h"
#include "framework/ui/UIModule.h"
#include "game/app/Gallery.h"
#include "game/flow/GMLevelChooseUI.h"
#include "game/flow/UISettings.h"
#include "kit/ui/PageManager.h"

using app::Gallery;

namespace flow {

namespace SettingsGallery {

void Register() {
    Gallery::Register({"UISettings", [] {
                           kit::PageManager::ShowPage<UISettings>();
                           // A development run has no player id yet: a sample one.
                           const UISettings* page = kit::PageManager::GetPage<UISettings>();
                           eng::Text* uid =
                               page != nullptr && page->View() != nullptr ? page->View()->UidTestLb() : nullptr;
                           if (uid != nullptr && uid->text() == "ID: ") {
                               uid->SetText("ID: 10482736");
                           }
                       }});
    Gallery::Register({"GMLevelChooseUI", [] {
                           kit::PageManager::HidePage<UISettings>();
                           BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
                           if (ui == nullptr) {
                               return;
                           }
                           // Opened directly for review; a player reaches it only in debug mode.
                           (void)ui->OpenPanel<GMLevelChooseUI>();
                           // Opening turns the level-jump button on; the pages shot after this keep theirs.
                           if (BrineFramework::SettingModule* setting = BrineFramework::GameModule::Setting()) {
                               setting->SetBGMJumpLevel(false);
                           }
                       }});
}

} // namespace SettingsGallery

} // namespace flow
