// The loading screen of a scene switch.
#include "game/app/LoadingUI.h"

#include "engine/core/Text.h"
#include "engine/core/Log.h"
#include "game/app/LoginUI.h"
#include "game/app/data/GameData.h"
#include "game/app/data/PlayerData.h"

namespace app {

void LoadingUI::OnCreating() {
    // Without player data the id falls back to 0, which looks up "FamousQuotes0".
    const int quoteId = GameData::Player() != nullptr ? GameData::Player()->QuateId() : 0;
    // The last argument empties both labels when the translation does not split into quote and
    // author.
    LoginUI::ShowQuote(quoteId, quateDescLb.Get(), quateNameLb.Get(), true);
}

void LoadingUI::SetMessage(float progress) {
    eng::Log::Info(eng::text::Format("Load the game scene without cell data... {0:F2}%", progress * 100.0f));
}

} // namespace app
