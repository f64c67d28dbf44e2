// A reward of power-ups: for each entry an icon and an amount label, and on the grant the amount added to the stored
// power-ups with a floating "+n" that rises and fades. Nothing in the game grants one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/flow/PUSettings.h"
#include "game/views/PURewardBase.h"

namespace eng {
class Image;
class Text;
} // namespace eng

namespace flow {

/// The reward row's bound elements.
class PURewardView final : public PURewardBase {
public:
    using PURewardBase::HintAmount;
    using PURewardBase::HintFloating;
    using PURewardBase::HintIcon;
    using PURewardBase::ShuffleAmount;
    using PURewardBase::ShuffleFloating;
    using PURewardBase::ShuffleIcon;
    using PURewardBase::UndoAmount;
    using PURewardBase::UndoFloating;
    using PURewardBase::UndoIcon;
};

class PUReward : public eng::Component {
public:
    static constexpr const char* TYPE_NAME = "PUReward";
    static constexpr const char* ASSET = "Assets/GameRes/Prefabs/Game/PUReward.json";
    static constexpr const char* DEFAULT_FORMAT = "x{0}";
    static constexpr const char* FLOATING_FORMAT = "+{0}";
    static constexpr float FLOAT_RISE = 100.0f;  ///< layout units the floating label rises
    static constexpr float FLOAT_SECONDS = 1.0f; ///< scaled

    struct Entry {
        PUType powerUpType = PUType::Hint;
        int amount = 1;
        eng::Ref<eng::Image> icon;
        eng::Ref<eng::Text> amountText;
        eng::Ref<eng::Text> floatingText; ///< may be none: the entry then floats nothing
        std::string textFormating = DEFAULT_FORMAT; ///< "" writes the bare number
        eng::Vec2 floatingRestPosition{};          ///< the floating label's anchored position at rest
    };

    PUReward() = default;
    /// A copy binds its own view and entries when it wakes.
    PUReward(const PUReward& other) : eng::Component(other) {}
    PUReward& operator=(const PUReward&) = delete;
    ~PUReward() override;

    /// On its view asset: binds the row and makes one entry per power-up in it (amount 1), once; the row may be
    /// used before it wakes.
    void Bind();
    [[nodiscard]] std::vector<Entry>& Entries() { Bind(); return m_entries; }
    /// The entry of a power-up, or nullptr.
    [[nodiscard]] Entry* EntryOf(PUType type);
    /// Each icon takes its power-up's icon; each amount label the amount in its format.
    void SetUp();
    /// Each entry's amount is added to its stored power-up; an entry with a floating label shows "+n" rising and
    /// fading, then back at rest and hidden.
    void Apply();
    /// The amount label's text of an entry.
    [[nodiscard]] static std::string AmountLabel(const Entry& entry);

    static void Register();

protected:
    void Awake() override { Bind(); }
    void OnDestroy() override;

private:
    void Float(Entry& entry);

    std::shared_ptr<PURewardView> m_view;
    std::vector<Entry> m_entries;
    std::vector<eng::Tween> m_tweens;
    bool m_bound = false;
};

} // namespace flow
