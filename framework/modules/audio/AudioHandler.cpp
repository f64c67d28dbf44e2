/*
 * Plays clips on pooled nodes. A caller takes a handler from Allocate, chains the setters and
 * calls Play; Update then follows the target, tracks progress and calls Stop once the clip has
 * ended. Stop hands the handler to Recycle unless autoRecycle is off. The handlers share one
 * static pool of free ones, so a pointer kept after Stop may already belong to another sound.
 */
#include "framework/modules/audio/AudioHandler.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Node.h"

namespace BrineFramework {

// Local to the function, so the list exists from the first call on. It holds Refs because a pooled
// node can be destroyed from outside, and its entry must then be recognised as dead.
std::vector<eng::Ref<AudioHandler>>& AudioHandler::Pool() {
    static std::vector<eng::Ref<AudioHandler>> pool;
    return pool;
}

AudioHandler* AudioHandler::Allocate() {
    auto& pool = Pool();
    // Dead entries are dropped on the way: with a live A and a dead B at the back, the first turn
    // discards B and the second returns A.
    while (!pool.empty()) {
        AudioHandler* handler = pool.back().GetAlive();
        pool.pop_back();
        if (handler != nullptr) {
            handler->m_isRecycled = false;
            handler->node()->SetActive(true);
            return handler;
        }
    }
    eng::Node* node = eng::Node::Create(NODE_NAME);
    auto* handler = node->AddComponent<AudioHandler>();
    auto* player = node->AddComponent<eng::AudioSourceComponent>();
    player->SetPlayOnAwake(false);
    handler->m_source = player;
    return handler;
}

// The recycled flag guards against a second entry, which would let two callers be given the same
// handler.
void AudioHandler::Recycle(AudioHandler* handler) {
    if (handler == nullptr || handler->m_isRecycled) {
        return;
    }
    handler->ResetForPool();
    handler->m_isRecycled = true;
    Pool().emplace_back(handler);
}

// Handlers still playing are not in the pool, so they keep their nodes and enter the emptied pool
// when they are recycled later.
void AudioHandler::Release() {
    for (const auto& ref : Pool()) {
        if (AudioHandler* handler = ref.GetAlive()) {
            eng::Destroy(handler->node());
        }
    }
    Pool().clear();
}

int AudioHandler::CacheCount() {
    auto& pool = Pool();
    // Dead entries go first, so the count covers live handlers; asking for it can therefore shrink
    // the pool.
    std::erase_if(pool, [](const eng::Ref<AudioHandler>& ref) { return ref.GetAlive() == nullptr; });
    return static_cast<int>(pool.size());
}

eng::AudioSource* AudioHandler::source() const {
    eng::AudioSourceComponent* component = m_source.Get();
    return component != nullptr ? &component->source() : nullptr;
}

AudioHandler* AudioHandler::Play() {
    eng::AudioSource* s = source();
    node()->SetName(s != nullptr && s->clip() ? s->clip()->name() : "Null");
    if (s != nullptr) {
        s->Play();
        // A pause set before Play must be applied again, because the player was started just
        // above.
        if (m_isPaused) {
            s->Pause();
        }
    }
    return this;
}

void AudioHandler::Stop() {
    if (eng::AudioSource* s = source()) {
        s->Stop();
    }
    // Recycling comes after the player has stopped, since it clears the clip and deactivates the
    // node.
    if (m_autoRecycle) {
        Recycle(this);
    }
}

void AudioHandler::SetIsPaused(bool paused) {
    if (paused == m_isPaused) {
        return;
    }
    m_isPaused = paused;
    if (eng::AudioSource* s = source()) {
        paused ? s->Pause() : s->UnPause();
    }
}

float AudioHandler::Volume() const {
    const eng::AudioSource* s = source();
    return s != nullptr ? s->volume() : 0.0f;
}

bool AudioHandler::IsPlaying() const {
    const eng::AudioSource* s = source();
    return s != nullptr && s->isPlaying();
}

void AudioHandler::Update() {
    if (eng::Node* target = m_followTarget.Get()) {
        node()->transform().SetPosition(target->transform().position());
    }
    eng::AudioSource* s = source();
    // The length check keeps the division away from zero. At 1.5 s of a 6 s clip progress is 0.25;
    // while nothing plays it keeps its last value.
    if (s != nullptr && s->clip() && s->isPlaying() && s->clip()->length() > 0.0f) {
        m_progress = std::clamp(s->time() / s->clip()->length(), 0.0f, 1.0f);
    }
    // A paused player reports that it is not playing; it is waiting, not finished.
    if (!m_isPaused && (s == nullptr || (!s->isPlaying() && !s->loop()))) {
        // A missing player counts as finished too, so such a handler still returns to the pool.
        // This step is last because recycling resets the position and progress written above.
        Stop();
    }
}

// Runs on the way into the pool, so a free handler holds on to no clip or follow target. The pause
// flag is written directly, as SetIsPaused would also resume the player.
void AudioHandler::ResetForPool() {
    node()->SetName(CACHED_NODE_NAME);
    node()->SetActive(false);
    m_followTarget.Reset();
    node()->transform().SetPosition({0.0f, 0.0f, 0.0f});
    m_output.clear();
    m_isPaused = false;
    m_progress = 0.0f;
    if (eng::AudioSource* s = source()) {
        s->SetClip(nullptr);
        s->SetLoop(false);
        s->SetVolume(1.0f);
        s->SetPriority(128);
        s->SetPitch(1.0f);
        s->SetPanStereo(0.0f);
        s->SetSpatialBlend(0.0f);
        s->SetMinDistance(1.0f);
        s->SetMaxDistance(500.0f);
    }
}

AudioHandler* AudioHandler::SetSource(eng::AudioSourceComponent* source) {
    m_source = source;
    return this;
}

// Like the other setters that reach the player, this drops the value when there is no player and
// still returns the handler, so a chain goes on.
AudioHandler* AudioHandler::SetClip(std::shared_ptr<eng::AudioClip> clip) {
    if (eng::AudioSource* s = source()) {
        s->SetClip(std::move(clip));
    }
    return this;
}

AudioHandler* AudioHandler::SetOutput(std::string mixerGroup) {
    m_output = std::move(mixerGroup);
    return this;
}

AudioHandler* AudioHandler::SetLoop(bool loop) {
    if (eng::AudioSource* s = source()) {
        s->SetLoop(loop);
    }
    return this;
}

AudioHandler* AudioHandler::SetVolume(float volume) {
    if (eng::AudioSource* s = source()) {
        s->SetVolume(volume);
    }
    return this;
}

AudioHandler* AudioHandler::SetPitch(float pitch) {
    if (eng::AudioSource* s = source()) {
        s->SetPitch(pitch);
    }
    return this;
}

AudioHandler* AudioHandler::SetSpatialBlend(float blend) {
    if (eng::AudioSource* s = source()) {
        s->SetSpatialBlend(blend);
    }
    return this;
}

// While a target is set, Update overwrites the position every frame, so a point given to SetPoint
// lasts only without one.
AudioHandler* AudioHandler::SetFollowTarget(eng::Node* target) {
    m_followTarget = target;
    return this;
}

AudioHandler* AudioHandler::SetPriority(int priority) {
    if (eng::AudioSource* s = source()) {
        s->SetPriority(priority);
    }
    return this;
}

AudioHandler* AudioHandler::SetStereoPan(float pan) {
    if (eng::AudioSource* s = source()) {
        s->SetPanStereo(pan);
    }
    return this;
}

AudioHandler* AudioHandler::SetMute(bool mute) {
    if (eng::AudioSource* s = source()) {
        s->SetMute(mute);
    }
    return this;
}

AudioHandler* AudioHandler::SetPause(bool paused) {
    SetIsPaused(paused);
    return this;
}

AudioHandler* AudioHandler::SetPoint(eng::Vec3 position) {
    node()->transform().SetPosition(position);
    return this;
}

AudioHandler* AudioHandler::SetMinDistance(float distance) {
    if (eng::AudioSource* s = source()) {
        s->SetMinDistance(distance);
    }
    return this;
}

AudioHandler* AudioHandler::SetMaxDistance(float distance) {
    if (eng::AudioSource* s = source()) {
        s->SetMaxDistance(distance);
    }
    return this;
}

AudioHandler* AudioHandler::SetAutoRecycle(bool autoRecycle) {
    m_autoRecycle = autoRecycle;
    return this;
}

} // namespace BrineFramework
