// The power-up reward.
#include "game/flow/PUReward.h"

#include "engine/core/Text.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIViewBehaviour.h"
#include "game/flow/NodeView.h"
#include "game/flow/PUBehavior.h"
#include "game/flow/PUController.h"

namespace flow {

namespace {

// Shows a reward of power-ups and pays it out. Bind fills the entries from the generated view when
// the node carries a view behaviour; otherwise their owner supplies them. SetUp then writes icons
// and amounts, and Apply adds the amounts through PUController and lets a floating label rise and
// fade for each entry that has one. Both need PUController::Init to have run, since icons and
// amounts belong to its registered behaviours. Running tweens are kept in m_tweens so that
// OnDestroy can stop them.
eng::RectTransform* RectOf(const eng::Text* label) {
    return label != nullptr ? label->node()->GetComponent<eng::RectTransform>() : nullptr;
}

} // namespace

void PUReward::Register() {
    eng::RegisterComponent<PUReward>(TYPE_NAME);
}

// Destroyed without its hooks (a scene torn down at once), the node goes with it: the view is only dropped.
PUReward::~PUReward() = default;

void PUReward::Bind() {
    if (m_bound) {
        return;
    }
    // Set before the work, so a failed bind is not tried again and a second call cannot add the
    // entries twice.
    m_bound = true;
    if (node()->GetComponent<BrineFramework::UIViewBehaviour>() == nullptr) {
        return; // placed by hand: the entries come from its owner
    }
    m_view = NodeView::Bind<PURewardView>(node(), TYPE_NAME);
    if (m_view == nullptr) {
        return;
    }
    const auto add = [this](PUType type, const eng::Ref<eng::Image>& icon, const eng::Ref<eng::Text>& amount,
                            const eng::Ref<eng::Text>& floating) {
        Entry entry;
        entry.powerUpType = type;
        entry.icon = icon;
        entry.amountText = amount;
        entry.floatingText = floating;
        // The rest position is read here, before any animation has moved the label, and each later
        // float starts from and returns to it.
        if (const eng::RectTransform* rect = RectOf(floating.Get())) {
            entry.floatingRestPosition = rect->anchoredPosition();
        }
        m_entries.push_back(std::move(entry));
    };
    // The view supplies three kinds; no entry is made here for the extra slot.
    add(PUType::Hint, m_view->HintIcon, m_view->HintAmount, m_view->HintFloating);
    add(PUType::Shuffle, m_view->ShuffleIcon, m_view->ShuffleAmount, m_view->ShuffleFloating);
    add(PUType::Undo, m_view->UndoIcon, m_view->UndoAmount, m_view->UndoFloating);
}

void PUReward::OnDestroy() {
    // The tweens are stopped first, because destroying the view takes down the node whose labels
    // they move.
    for (eng::Tween& tween : m_tweens) {
        tween.Kill();
    }
    m_tweens.clear();
    if (m_view != nullptr) {
        m_view->Destroy();
        m_view.reset();
    }
}

PUReward::Entry* PUReward::EntryOf(PUType type) {
    for (Entry& entry : Entries()) {
        if (entry.powerUpType == type) {
            return &entry;
        }
    }
    return nullptr;
}

// Without a format the bare number is shown, so an amount of 3 reads "3".
std::string PUReward::AmountLabel(const Entry& entry) {
    return entry.textFormating.empty() ? std::to_string(entry.amount)
                                       : eng::text::Format(entry.textFormating, entry.amount);
}

void PUReward::SetUp() {
    for (const Entry& entry : Entries()) {
        const PUBehavior* behaviour = PUController::GetPowerUpBehavior(entry.powerUpType);
        // An unregistered power-up keeps the icon it has, but its amount is still written below.
        if (eng::Image* icon = entry.icon.Get(); icon != nullptr && behaviour != nullptr && behaviour->Settings()) {
            icon->SetSprite(behaviour->Settings()->icon);
        }
        if (eng::Text* label = entry.amountText.Get()) {
            label->SetText(AmountLabel(entry));
        }
    }
}

void PUReward::Apply() {
    // Drops finished tweens, so repeated calls do not make the list grow without end.
    std::erase_if(m_tweens, [](const eng::Tween& tween) { return !tween.IsActive(); });
    for (Entry& entry : Entries()) {
        // The amount is added before and apart from the animation, so an entry without a floating
        // label still pays out.
        PUController::AddPowerUp(entry.powerUpType, entry.amount);
        if (entry.floatingText.Get() != nullptr) {
            Float(entry);
        }
    }
}

void PUReward::Float(Entry& entry) {
    eng::Text* label = entry.floatingText.Get();
    eng::RectTransform* rect = RectOf(label);
    if (rect == nullptr) {
        return;
    }
    // Starts from the stored position, not the current one, which a rise still under way may have
    // changed.
    const eng::Vec2 rest = entry.floatingRestPosition;
    label->SetText(eng::text::Format(FLOATING_FORMAT, entry.amount));
    eng::Color colour = label->color();
    // An earlier fade leaves the label fully transparent, so it is made opaque again before being
    // shown.
    colour.a = 1.0f;
    label->SetColor(colour);
    rect->SetAnchoredPosition(rest);
    label->node()->SetActive(true);
    eng::Ref<eng::RectTransform> held(rect);
    eng::Tween rise = eng::Tweens::Main().To(
        [held] { const eng::RectTransform* r = held.Get(); return r != nullptr ? r->anchoredPosition().y : 0.0f; },
        [held](float y) {
            if (eng::RectTransform* r = held.Get()) {
                // Only y is animated; x is read afresh at each step, so a change made to it
                // elsewhere is kept.
                r->SetAnchoredPosition({r->anchoredPosition().x, y});
            }
        },
        rest.y + FLOAT_RISE, FLOAT_SECONDS);
    // Ties the tween to the life of the label's node, so it does not go on after the node is gone.
    rise.SetLink(rect->node()->LivenessGuard());
    // InQuint follows the fifth power of time: halfway through, only 1/32 of the fade is done, so
    // the text stays readable for most of the rise.
    eng::Tween fade = eng::DOFade(label, 0.0f, FLOAT_SECONDS).SetEase(eng::Ease::InQuint);
    eng::Ref<eng::Text> text(label);
    // Puts the label back and hides it, ready for the next Apply; both references are checked
    // because either object may be gone by then.
    fade.OnComplete([held, text, rest] {
        if (eng::RectTransform* r = held.Get()) {
            r->SetAnchoredPosition(rest);
        }
        if (eng::Text* t = text.Get()) {
            t->node()->SetActive(false);
        }
    });
    m_tweens.push_back(std::move(rise));
    m_tweens.push_back(std::move(fade));
}

} // namespace flow
