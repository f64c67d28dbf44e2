// The level label.
#include "game/flow/UILevelNumberText.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationStore.h"
#include "framework/localization/LocalizeMgr.h"

namespace flow {

// Keeps the level label in step with the translations: each write remembers the number and the
// count of loaded sources, and a later frame that sees a different count writes the same number
// again.
void UILevelNumberText::Register() {
    eng::RegisterComponent<UILevelNumberText>(TYPE_NAME);
}

void UILevelNumberText::Awake() {
    instance = eng::Ref<UILevelNumberText>(this);
}

void UILevelNumberText::LateUpdate() {
    if (m_levelNumber >= 0 && BrineFramework::LocalizationStore::SourceCount() != m_sourcesSeen) {
        UpdateLevelNumber(m_levelNumber);
    }
}

void UILevelNumberText::OnDestroy() {
    // Another label may have taken the slot since, so only the current holder clears it.
    if (instance.Get() == this) {
        instance = {};
    }
}

std::string UILevelNumberText::LevelText(int levelNumber) {
    std::string word = BrineFramework::LocalizeMgr::GetString("LevelName");
    const std::size_t end = word.find_last_not_of(" \t\r\n");
    // A word of blanks alone is erased whole; "Level \n" with number 7 becomes "Level 7".
    word.erase(end == std::string::npos ? 0 : end + 1);
    return word + " " + std::to_string(levelNumber);
}

void UILevelNumberText::UpdateLevelNumber(int levelNumber) {
    m_levelNumber = levelNumber;
    m_sourcesSeen = BrineFramework::LocalizationStore::SourceCount();
    if (auto* label = node()->GetComponent<eng::Text>()) {
        label->SetText(LevelText(levelNumber));
    }
}

} // namespace flow
