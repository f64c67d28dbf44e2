// The game's event ids on the framework's event bus: 1000000 plus the member's position.
#pragma once

namespace app {

/// Senders and listeners pass these to the bus as plain integers (EventId).
enum class EventNameDef : int {
    BaseNumber = 1000000, ///< never sent; base of the numbering
    ConnectSuccess = 1000001,
    ReConnectSuccess = 1000002,
    ConnectFail = 1000003,
    LoginServer = 1000004,
    UIReceiveMessage = 1000005,
    UISvrLogicError = 1000006,
    UIStaminaRecover = 1000007,
    UIMailListRefresh = 1000008,
    UIGrowthFundRefresh = 1000009,
    UIDiscountsRefresh = 1000010,
    UICommonGiftRefresh = 1000011,
    UINumberOfPurchasesRefresh = 1000012,
    MakeFiveClockRefreshUI = 1000013,
    UIPlayerDataRefresh = 1000014,
    UIFristTopUpRefresh = 1000015,
    PassFightFleeMonster = 1000016,
    PassFightRemainHp = 1000017,
    MathchSpecificPiech = 1000018,
    SubmitOver = 1000019,                ///< no payload; after a cleared triple and once the dock settles
    ReqQueryShopProductSuc = 1000020,    ///< never sent
    BuyNoAdPackSuccess = 1000021,        ///< no payload
    BuyProductSuccess = 1000022,         ///< text: the store product id
    UICompleteExtraAward = 1000023,      ///< no payload; ad type 3 watched
    PUUIAdGetItem = 1000024,             ///< int: the power-up item id granted
    ShopFreeCoinPanelAnimPlay = 1000025, ///< no payload; ad type 5 watched
    ADCircleDailyGetAward = 1000026,     ///< no payload; ad type 6 watched
    SensitiveCheckSuc = 1000027,         ///< text: the host message's content
    SensitiveCheckException = 1000028,   ///< text: the content
    SensitiveCheckError = 1000029,       ///< text: the content
    UserHeadChange = 1000030,            ///< no payload
    GetLeaderBoardSuc = 1000031,         ///< text: the board reply's content
    GetLeaderBoardFail = 1000032,        ///< never sent
    SubmitScoreToBoardSuc = 1000033,     ///< text: the reply's content
    SubmitScoreToBoardFail = 1000034,    ///< never sent
    LoadLevelAnimFinish = 1000035,       ///< no payload
    LoadSaveLevelAnimFinish = 1000036,   ///< no payload
    GoldTreeCollected = 1000037,         ///< no payload
    GoldTreeRewardedFinish = 1000038,    ///< no payload
    ReviveShuffleComplete = 1000039,     ///< no payload
};

/// The id the event bus takes.
[[nodiscard]] constexpr int EventId(EventNameDef id) {
    return static_cast<int>(id);
}

static_assert(EventId(EventNameDef::ReviveShuffleComplete) == EventId(EventNameDef::BaseNumber) + 39,
              "the ids run from 1000001 to 1000039 without gaps");

} // namespace app
