// The gallery's entries of the guide mask and the power-up purchase panel.
#include "game/flow/ScreensGallery.h"

#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/modules/GameModule.h"
#include "framework/modules/resource/ViewAsset.h"
#include "framework/ui/UIModule.h"
#include "game/app/Gallery.h"
#include "game/flow/GuideController.h"
#include "game/flow/UIGame.h"
#include "kit/ui/PageManager.h"

namespace {

constexpr const char* GUIDE_ASSET = "Assets/GameRes/Prefabs/Game/GuideMask.json";
constexpr const char* GUIDE_SAMPLE = "GuideSample";
constexpr const char* GUIDE_BACKDROP = "Assets/GameRes/Sprites/SceneBg/bg_1_1.jpg";
constexpr const char* GUIDE_BUTTON = "Assets/GameRes/Sprites/Meta/btn_green_260x96.png";

eng::RectTransform* Stretched(eng::Node* parent, const char* name) {
    eng::Node* node = parent->AddChild(eng::Node::CreateDetached(name));
    auto* rect = node->AddComponent<eng::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return rect;
}

/// A light screen with a button, under the guide mask whose circle has shrunk onto the button. The sample lies in
/// the UI root's guide layer, where the mask belongs; the in-level page, drawn over that layer, steps aside.
void OpenGuide() {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    eng::RectTransform* layer = ui != nullptr ? ui->GetLayerRect(BrineFramework::PanelLayer::Guide) : nullptr;
    if (layer == nullptr || ui->UICanvas() == nullptr) {
        eng::Log::Error("gallery: no guide layer for the guide mask");
        return;
    }
    if (kit::PageManager::IsPageDisplayed<UIGame>()) {
        kit::PageManager::HidePage<UIGame>();
    }
    eng::Node* sample = Stretched(layer->node(), GUIDE_SAMPLE)->node();
    Stretched(sample, "Page")->node()->AddComponent<eng::Image>()->SetSprite(GUIDE_BACKDROP);
    eng::Node* target = sample->AddChild(eng::Node::CreateDetached("Target"));
    auto* rect = target->AddComponent<eng::RectTransform>();
    rect->SetSizeDelta({260.0f, 96.0f});
    rect->SetAnchoredPosition({0.0f, -260.0f});
    target->AddComponent<eng::Image>()->SetSprite(GUIDE_BUTTON);
    eng::Result<eng::json::Json> json = eng::Assets::LoadJson(GUIDE_ASSET);
    eng::Node* mask = json.ok() ? BrineFramework::ViewAsset(json.value()).Instantiate(sample) : nullptr;
    GuideController* guide = mask != nullptr ? mask->GetComponent<GuideController>() : nullptr;
    if (guide == nullptr || guide->Circle() == nullptr) {
        eng::Log::Error("gallery: the guide mask did not build");
        return;
    }
    guide->MaskImage()->SetMaterial(CircleGuide::SHADER);
    guide->Circle()->Guide(ui->UICanvas(), rect, 40.0f);
    guide->PlayGuideAnimation(GuideMaskType::Circle);
}

void CloseGuide() {
    BrineFramework::UIModule* ui = BrineFramework::GameModule::UI();
    eng::RectTransform* layer = ui != nullptr ? ui->GetLayerRect(BrineFramework::PanelLayer::Guide) : nullptr;
    if (eng::Node* sample = layer != nullptr ? layer->node()->Find(GUIDE_SAMPLE) : nullptr) {
        eng::Destroy(sample);
    }
}

} // namespace

namespace ScreensGallery {

void Register() {
    Gallery::Register({"GuideController", OpenGuide, 1.0f, CloseGuide});
}

} // namespace ScreensGallery
