// A fixture for UI tests: a clean engine with input and UI installed, and small tree builders.
#pragma once

#include <string>

#include "engine/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/camera/Screen.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSizes.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiSetup.h"

namespace engtest {

inline void ResetUi() {
    eng::Input::Reset();
    eng::EventSystem::Main().Reset();
    eng::Screen::Reset();
    eng::TextMeasurer::Set(nullptr);
    eng::SpriteSizes::SetProvider(nullptr);
}

class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResetUi();
        eng::InstallUi(engine());
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ResetUi();
    }

    /// An overlay canvas filling the 720 x 1560 screen, one UI unit per pixel.
    static eng::Node* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, eng::Node* parent = nullptr) {
        eng::Node* n = eng::Node::Create(name, parent);
        n->AddComponent<eng::RectTransform>();
        auto* canvas = n->AddComponent<eng::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        if (parent != nullptr) {
            canvas->SetOverrideSorting(true);
        }
        return n;
    }

    /// A rectangle node centred on its parent's centre plus position.
    static eng::Node* MakeRect(eng::Node* parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
        eng::Node* n = eng::Node::Create(name, parent);
        auto* rt = n->AddComponent<eng::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return n;
    }

    static eng::Image* MakeImage(eng::Node* parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
        return MakeRect(parent, name, position, size)->AddComponent<eng::Image>();
    }

    /// A button with an image; counts its clicks in *clicks.
    static eng::Button* MakeButton(eng::Node* parent, const std::string& name, eng::Vec2 position, eng::Vec2 size,
                                   int* clicks = nullptr) {
        eng::Node* n = MakeImage(parent, name, position, size)->node();
        auto* b = n->AddComponent<eng::Button>();
        if (clicks != nullptr) {
            b->onClick += [clicks] { ++*clicks; };
        }
        return b;
    }

    /// Screen point of the centre of the canvas (360, 780) plus offset.
    static eng::Vec2 Center(eng::Vec2 offset = {}) { return eng::Vec2{360.0f, 780.0f} + offset; }

    /// Down and up at p over two frames, then one more frame.
    static void Tap(eng::Vec2 p) {
        eng::Input::InjectTap(p);
        Step(3);
    }
};

} // namespace engtest
