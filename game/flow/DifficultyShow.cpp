/*
 * Shows a level's difficulty as a coloured frame with a localised name, both chosen by the level's
 * table row. The node is visible only in the full game and for a row with a difficulty above 0.
 */
#include "game/flow/DifficultyShow.h"

#include <string>

#include "engine/data/ComponentFields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizeMgr.h"
#include "game/app/ConfigHelper.h"
#include "game/app/data/GameData.h"

using app::ConfigHelper;
using app::GameData;

namespace flow {

namespace {

constexpr eng::Color HARD{242.0f / 255.0f, 78.0f / 255.0f, 78.0f / 255.0f, 1.0f};
constexpr eng::Color VERY_HARD{173.0f / 255.0f, 29.0f / 255.0f, 221.0f / 255.0f, 1.0f};

} // namespace

void DifficultyShow::Register() {
    eng::RegisterWithFields<DifficultyShow>("DifficultyShow");
}

// Answers a pointer so that null can mean "no colour for this difficulty"; the colours are
// constants, so the pointer stays valid.
const eng::Color* DifficultyShow::FrameColor(int difficulty) {
    switch (difficulty) {
    case 1: return &HARD;
    case 2: return &VERY_HARD;
    default: return nullptr;
    }
}

void DifficultyShow::RefreshUI(int levelIndex) {
    // Hidden first, so each early return before the row is accepted leaves the node hidden, even
    // if the previous level had shown it.
    node()->SetActive(false);
    if (!GameData::BFromStartScene()) {
        return;
    }
    const auto& tables = ConfigHelper::Tables();
    // Rows are keyed one above the level index: index 4 reads row 5. A missing table or row counts
    // as no difficulty.
    const auto* row = tables != nullptr ? tables->TbGameLeveConfig().GetOrDefault(levelIndex + 1) : nullptr;
    if (row == nullptr || row->Difficulty() <= 0) {
        return;
    }
    node()->SetActive(true);
    const eng::Color* colour = FrameColor(row->Difficulty());
    if (colour == nullptr) {
        return; // an unknown difficulty keeps the previous colour and text
    }
    if (eng::Image* frame = frameImage.Get()) {
        frame->SetColor(*colour);
    }
    if (eng::Text* text = hardText.Get()) {
        // The difficulty number completes the text key, so each difficulty with a colour needs its
        // own localised entry.
        text->SetText(BrineFramework::LocalizeMgr::GetString(NAME_TERM + std::to_string(row->Difficulty())));
    }
}

} // namespace flow
