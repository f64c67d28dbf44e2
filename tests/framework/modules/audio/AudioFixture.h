// A fixture for the audio module: a clean engine, a null audio backend, an empty handler pool and
// a module tree (module, music and effects controllers) built on demand.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "framework/modules/ModuleFixture.h"
#include "framework/modules/audio/AudioModule.h"

namespace fwtest {

class AudioFixture : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        eng::Audio::SetBackend(nullptr);
        eng::AudioListener::Reset();
        BrineFramework::AudioHandler::Release();
    }
    void TearDown() override {
        BrineFramework::AudioHandler::Release();
        ModuleFixture::TearDown();
        eng::Audio::SetBackend(nullptr);
    }

    /// "Audio" with the module, and children "BGM" and "SFX" with their controllers, added to the
    /// active scene as one tree so that the module's creation sees its children.
    BrineFramework::AudioModule* BuildModule() {
        std::unique_ptr<eng::Node> root = eng::Node::CreateDetached("Audio");
        auto* module = root->AddComponent<BrineFramework::AudioModule>();
        std::unique_ptr<eng::Node> bgm = eng::Node::CreateDetached("BGM");
        bgm->AddComponent<BrineFramework::BGMController>();
        std::unique_ptr<eng::Node> sfx = eng::Node::CreateDetached("SFX");
        sfx->AddComponent<BrineFramework::SFXController>();
        root->AddChild(std::move(bgm));
        root->AddChild(std::move(sfx));
        eng::SceneManager::GetActiveScene().AddRoot(std::move(root));
        return module;
    }

    static std::shared_ptr<eng::AudioClip> Clip(const std::string& name, float seconds) {
        return std::make_shared<eng::AudioClip>(name, seconds, 2, 44100);
    }
};

} // namespace fwtest
