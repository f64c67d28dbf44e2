// The league board's cells: a list row and a top-three cell.
#pragma once

#include <functional>

#include "game/meta/IRankCell.h"
#include "game/views/UIRankCellNodeBase.h"
#include "game/views/UIRankTopCellBase.h"

class UINormalRankCell : public UIRankCellNodeBase, public IRankCell {
public:
    static constexpr int AWARD_PLACES = 6; ///< places with the award mark

    void UpdateData(const app::RankData::OneUserData& data) override;
    void SetBtnClickCb(std::function<void(IRankCell&)> cb) override { mBtnFunc = std::move(cb); }
    [[nodiscard]] eng::Node* GetAwardIconObj() const override;
    [[nodiscard]] AwardCfgPtr GetRankAwardData() const override;
    [[nodiscard]] std::int64_t GetRank() const override { return mUserData.rank; }
    [[nodiscard]] eng::RectTransform* GetLayoutNode() const override { return viewRect(); }
    void PlayAddTreeAnim(eng::Node* effect, int addNum, std::function<void()> action) override;
    void RefreshBgByMe() override;
    void SetDefaultBg() override;

    static constexpr float ADD_EFFECT_SECONDS = 2.0f; ///< scaled
    [[nodiscard]] const app::RankData::OneUserData& userData() const { return mUserData; }

protected:
    void OnClicked(eng::Button* button) override;

private:
    app::RankData::OneUserData mUserData;
    std::function<void(IRankCell&)> mBtnFunc;
};

class UIRankTopCell : public UIRankTopCellBase, public IRankCell {
public:
    void UpdateData(const app::RankData::OneUserData& data) override;
    void SetBtnClickCb(std::function<void(IRankCell&)> cb) override { mBtnFunc = std::move(cb); }
    [[nodiscard]] eng::Node* GetAwardIconObj() const override;
    [[nodiscard]] AwardCfgPtr GetRankAwardData() const override;
    [[nodiscard]] std::int64_t GetRank() const override { return mUserData.rank; }
    [[nodiscard]] eng::RectTransform* GetLayoutNode() const override { return viewRect(); }
    void PlayAddTreeAnim(eng::Node* effect, int addNum, std::function<void()> action) override;
    void RefreshBgByMe() override {}
    void SetDefaultBg() override {}

    static constexpr float ADD_EFFECT_SECONDS = 1.5f; ///< scaled
    [[nodiscard]] const app::RankData::OneUserData& userData() const { return mUserData; }

protected:
    void OnClicked(eng::Button* button) override;

private:
    app::RankData::OneUserData mUserData;
    std::function<void(IRankCell&)> mBtnFunc;
};

namespace meta {
/// The avatar sprite of a picture id; ids outside 1 to 12 read as 1.
[[nodiscard]] std::string AvatarSprite(const std::string& pictureUrl);
} // namespace meta
