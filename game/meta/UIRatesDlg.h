// The rating prompt: five stars; five open the store page, fewer open a feedback page.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "game/views/UIRatesDlgBase.h"

namespace meta {

class UIRatesDlg : public UIRatesDlgBase {
public:
    static constexpr const char* LATER_KEY = "laterRateGame"; ///< int: 1 once the player chose later

    /// The star page at rest: no star chosen.
    void ShowRateStar();
    /// Shows stars 1 to star and only label star; yes works only with a star chosen.
    void SetStar(int star);
    /// Hides the star page and shows the feedback page.
    void ShowRateText();
    /// A button named "starBtn<n>" chooses n stars.
    void CheckBtnClick(eng::Button* btn);

    [[nodiscard]] int mStar() const { return m_star; }

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;

private:
    int m_star = 0;
    std::vector<eng::Ref<eng::Node>> starObjList;
    std::vector<eng::Ref<eng::Node>> rateTextList;
};

} // namespace meta
