// The purchase result: shows a shop row's awards (up to four) and grants them as they are shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/app/config/TbShopCfg.h"
#include "game/views/UIShopGetDlgBase.h"

namespace meta {

class UIShopGetDlg : public UIShopGetDlgBase {
public:
    static constexpr int SLOT_COUNT = 4;
    static constexpr float SINGLE_SCALE = 1.6f;
    static constexpr float MANY_SCALE = 1.2f;

    /// Lays the row's awards out and grants each once; a missing row shows and grants nothing.
    void ShowAwards(const std::shared_ptr<const cfg::Game::ShopCfg>& cfg);
    /// Lays the row's awards out without granting them (the gallery's sample).
    void ShowSample(const std::shared_ptr<const cfg::Game::ShopCfg>& cfg);
    /// Grants one award text "id,count"; false, granting nothing, for any other text.
    static bool GrantAward(const std::string& award);
    /// Grants one award text "id,count" and shows it in the cell; anything else leaves the cell as it was.
    void UpdateCellData(eng::Node* cell, const std::string& award);

protected:
    void OnOpen() override;
    void OnClicked(eng::Button* button) override;

private:
    void InitNodes();
    void LayOut(const std::shared_ptr<const cfg::Game::ShopCfg>& cfg, bool grant);
    void FillCell(eng::Node* cell, const std::string& award, bool grant);

    std::vector<eng::Ref<eng::Node>> bgList;
    std::vector<eng::Ref<eng::Node>> cellList;
};

} // namespace meta
