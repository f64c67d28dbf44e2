// The in-level page's level label: the translated word for a level and the level's number.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Text;
}

namespace flow {

class UILevelNumberText : public eng::Component {
public:
    static constexpr const char* TYPE_NAME = "UILevelNumberText";

    static inline eng::Ref<UILevelNumberText> instance;

    /// "LevelName" translated, trailing blanks removed, one blank, then the number. Kept, and written again
    /// when the translation sources change (a development run loads them after its first level).
    void UpdateLevelNumber(int levelNumber);
    [[nodiscard]] static std::string LevelText(int levelNumber);
    void Show() {}
    void Hide() {}

    bool IsDisplayed = false; ///< read by nothing

    static void Register();

protected:
    void Awake() override;
    /// Writes the label again once the translations it was written without have come in.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    int m_levelNumber = -1;  ///< the number last written; -1 before the first
    int m_sourcesSeen = 0;   ///< translation sources loaded when it was written
};

} // namespace flow
