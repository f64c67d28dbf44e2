/*
 * Runs the life of a view: it takes a scene node, binds its controls, keeps its widgets, timers
 * and event record, and undoes all this in Destroy. Both ways of creating, direct and async, end
 * in the Create overload that takes a behaviour, which runs the creation hooks in a fixed order.
 * Destroy takes the widgets down first, then runs the unbinding and teardown hooks. A view is
 * created at most once and cannot be created after Destroy. It has to be held by a shared_ptr,
 * because control hooks and click tasks reach it through weak_from_this. The asset cache is shared
 * by all views.
 */
#include "framework/ui/UIView.h"

#include <exception>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/scene/SceneManager.h"
#include "engine/task/TaskScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/core/DelayTimer.h"
#include "framework/core/GameEventMgr.h"
#include "framework/core/LoopTimer.h"
#include "framework/core/MemoryPool.h"
#include "framework/modules/resource/ViewAsset.h"

namespace BrineFramework {
namespace {

// Where a pooled node is moved when its view is destroyed, since such a node stays in the scene.
constexpr eng::Vec2 PARKED_POSITION{-2000.0f, 0.0f};

std::string Joined(std::string_view a, std::string_view b, std::string_view c, std::string_view d = {},
                   std::string_view e = {}) {
    std::string s;
    s.append(a).append(b).append(c).append(d).append(e);
    return s;
}

} // namespace

UIView::UIView() = default;

// After a full Destroy both the timer list and the event record are normally gone already. The
// release is wrapped because an exception leaving a destructor would end the program.
UIView::~UIView() {
    // A view dropped without Destroy still leaves nothing behind that could call it.
    for (const std::shared_ptr<Timer>& timer : m_timerSet) {
        Timer::Cancel(timer);
    }
    if (m_eventMgr != nullptr) {
        try {
            MemoryPool::Release(m_eventMgr);
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("UIView: releasing the event record failed: ") + e.what());
        }
    }
}

// ---- creation -------------------------------------------------------------------------------

eng::Node* UIView::FindPooledNode() const {
    // An empty pool path means the view has no pooled node, so the scene is not searched.
    const std::string path = PoolObjPath();
    return path.empty() ? nullptr : eng::SceneManager::FindNode(path);
}

// A node already in the scene wins over loading the asset. The choice is kept in m_isPooledNode,
// which later decides whether teardown parks the node or destroys it.
UIViewBehaviour* UIView::TakeNode(eng::Node* parent) {
    if (eng::Node* pooled = FindPooledNode()) {
        m_isPooledNode = true;
        auto* behaviour = pooled->GetComponent<UIViewBehaviour>();
        if (behaviour == nullptr) {
            eng::Log::Error("UIView: the pooled node '" + pooled->Path() + "' has no view behaviour");
        }
        return behaviour;
    }
    m_isPooledNode = false;
    const std::string path = ViewAssetPath();
    std::shared_ptr<ViewAsset> asset = path.empty() ? nullptr : LoadAsset<ViewAsset>(path);
    if (asset == nullptr) {
        eng::Log::Error(Joined("UIView: cannot load the view asset '", path, "' of view '", m_viewId, "'"));
        return nullptr;
    }
    // Instantiated without a parent; OnInternalCreating attaches it once the behaviour has been
    // accepted.
    eng::Node* node = asset->Instantiate(nullptr);
    if (node == nullptr) {
        return nullptr;
    }
    auto* behaviour = node->GetComponent<UIViewBehaviour>();
    if (behaviour == nullptr) {
        eng::Log::Error(Joined("UIView: the view asset '", path, "' has no view behaviour on its root"));
        // Without its behaviour the new node would have no owner and would stay in the scene, so
        // it goes at once.
        eng::Destroy(node);
    }
    return behaviour;
}

// Finds the node itself and hands it to the overload below. If that overload refuses the
// behaviour, only a node instantiated here is destroyed; a pooled node stays in the scene.
bool UIView::Create(const std::string& viewId, eng::Node* parent) {
    if (m_created || m_destroyed) {
        eng::Log::Error("UIView: view '" + m_viewId + "' is created once");
        return false;
    }
    m_viewId = viewId;
    UIViewBehaviour* behaviour = TakeNode(parent);
    if (behaviour == nullptr) {
        return false;
    }
    const bool pooled = m_isPooledNode;
    eng::Node* node = behaviour->node();
    if (!Create(viewId, parent, behaviour)) {
        if (!pooled) {
            eng::Destroy(node);
        }
        return false;
    }
    return true;
}

// The step all creation paths share. A refused behaviour leaves m_created false, so creation may
// be tried again with another one.
bool UIView::Create(const std::string& viewId, eng::Node* parent, UIViewBehaviour* behaviour) {
    if (m_created || m_destroyed) {
        eng::Log::Error("UIView: view '" + m_viewId + "' is created once");
        return false;
    }
    if (behaviour == nullptr || !AcceptsBehaviour(*behaviour)) {
        eng::Log::Error("UIView: view '" + viewId + "' cannot be built on " +
                        (behaviour == nullptr ? std::string("no view behaviour")
                                              : "a " + behaviour->TypeName() + " of the wrong kind"));
        return false;
    }
    m_viewId = viewId;
    m_parentNode = parent;
    m_viewBehaviour = behaviour;
    // Set before the hooks run, so a Destroy called from inside one takes the full teardown path.
    // OnInternalCreating has to come first because it fills m_viewNode and m_viewRect, which the
    // later hooks may need.
    m_created = true;
    OnInternalCreating();
    OnBindCompsAndEvents();
    OnCreating();
    OnInternalCreated();
    return true;
}

// The id, parent reference and token are taken by value because the coroutine may outlive the
// caller's own variables. False means creation failed; cancellation leaves as an exception
// instead.
eng::Task<bool> UIView::CreateAsync(std::string viewId, eng::Ref<eng::Node> parent, eng::CancellationToken token) {
    if (m_created || m_destroyed) {
        eng::Log::Error("UIView: view '" + m_viewId + "' is created once");
        co_return false;
    }
    // The caller holds the view; this keeps it alive across the load as well.
    std::shared_ptr<UIView> self = weak_from_this().lock();
    m_viewId = viewId;
    // A pooled node needs no load, so this path finishes without suspending. A missing behaviour
    // arrives as null and is refused in Create.
    if (eng::Node* pooled = FindPooledNode()) {
        m_isPooledNode = true;
        co_return Create(viewId, parent.Get(), pooled->GetComponent<UIViewBehaviour>());
    }
    m_isPooledNode = false;
    const std::string path = ViewAssetPath();
    std::shared_ptr<ViewAsset> asset;
    if (!path.empty()) {
        asset = co_await LoadAssetAsync<ViewAsset>(path, token);
    }
    if (asset == nullptr) {
        eng::Log::Error("Failed to load prefab: " + path);
        co_return false;
    }
    // Checked before anything is instantiated, so a cancelled load leaves no node behind.
    token.ThrowIfCancellationRequested();
    // The view may have been created or destroyed by other code while the load was suspended, so
    // the test made at the start is repeated.
    if (m_created || m_destroyed) {
        co_return false;
    }
    eng::Node* node = asset->Instantiate(nullptr);
    if (node == nullptr) {
        co_return false;
    }
    // The parent is resolved only now, after the load. On refusal the fresh node is destroyed, as
    // nothing else holds it.
    if (!Create(viewId, parent.Get(), node->GetComponent<UIViewBehaviour>())) {
        eng::Destroy(node);
        co_return false;
    }
    co_return true;
}

// Records the node and its rectangle for the rest of the view's life. A null parent leaves the
// node where it is, and a node already under the right parent is not moved.
void UIView::OnInternalCreating() {
    UIViewBehaviour* behaviour = viewBehaviour();
    eng::Node* node = behaviour->node();
    m_viewNode = node;
    m_viewRect = node->GetComponent<eng::RectTransform>();
    eng::Node* parent = m_parentNode.Get();
    if (parent != nullptr && node->parent() != parent) {
        node->SetParent(parent, false);
    }
}

// Keeps no record of being open: each call runs OnOpen again, and nothing here checks that Create
// succeeded.
void UIView::Open() {
    OnOpen();
}

// ---- destruction ----------------------------------------------------------------------------

void UIView::Destroy() {
    // Makes a repeated call harmless, including one made by a hook while teardown is still
    // running.
    if (m_destroyed || m_destroying) {
        return;
    }
    m_destroying = true;
    // A hook may drop the last outside reference to this view; this one keeps the object valid
    // until the function returns.
    const std::shared_ptr<UIView> keepAlive = weak_from_this().lock();
    if (m_created) {
        // Widgets go first, while this view's node and control fields are still there for their
        // teardown. The fields are emptied only after OnUnbindCompsAndEvents, which may still need
        // the controls.
        DestroyAllWidgets();
        OnDestroying();
        OnUnbindCompsAndEvents();
        for (CompField& field : m_compFields) {
            field.value.Reset();
        }
        OnInternalDestroying();
        OnInternalDestroyed();
        OnDestroyed();
        // The base OnInternalDestroying has already emptied the cache without releasing, so after
        // it this reaches only handles cached since then.
        Clear();
    } else {
        // Events and timers can be registered before Create, so a view that was never built may
        // still have some to remove.
        RemoveAllUIEvent();
        UnscheduleAll();
    }
    // Set last, so EventMgr, Delay and Interval still work for the hooks above.
    m_destroyed = true;
    m_destroying = false;
}

// Events and timers stop before the node goes, so none of them can fire into a half-dismantled
// view. Hooks that run after this one see an empty id and no node.
void UIView::OnInternalDestroying() {
    RemoveAllUIEvent();
    UnscheduleAll();
    if (eng::Node* node = m_viewNode.Get()) {
        if (m_isPooledNode) {
            if (eng::RectTransform* rect = m_viewRect.Get()) {
                rect->SetAnchoredPosition(PARKED_POSITION);
            }
        } else {
            eng::Destroy(node);
        }
    }
    m_viewId.clear();
    m_parentNode.Reset();
    m_viewBehaviour.Reset();
    m_viewRect.Reset();
    m_viewNode.Reset();
    m_widgetDict.reset();
    // Forgotten, not released: other views may still show these assets.
    cacheAssets().Clear();
}

// ---- widgets --------------------------------------------------------------------------------

bool UIView::AddWidget(const std::string& widgetId, std::shared_ptr<UIView> widget) {
    if (widget == nullptr) {
        return false;
    }
    // The dictionary is made with the first widget, so other methods treat a null one as having no
    // widgets.
    if (m_widgetDict == nullptr) {
        m_widgetDict = std::make_unique<eng::OrderedMap<std::string, std::shared_ptr<UIView>>>();
    }
    // A duplicate id keeps the widget already stored and returns false; the new one is not
    // destroyed here.
    if (!m_widgetDict->TryAdd(widgetId, std::move(widget))) {
        eng::Log::Error("UIView: view '" + m_viewId + "' already has a widget '" + widgetId + "'");
        return false;
    }
    return true;
}

void UIView::DestroyWidget(const std::string& widgetId) {
    if (m_widgetDict == nullptr) {
        return;
    }
    std::shared_ptr<UIView>* found = m_widgetDict->Find(widgetId);
    if (found == nullptr) {
        return;
    }
    // The copy keeps the widget alive once its entry is erased, which also makes the found pointer
    // invalid. Erasing before Destroy means code run by the teardown no longer finds the widget
    // under this id.
    const std::shared_ptr<UIView> widget = *found;
    m_widgetDict->Erase(widgetId);
    widget->Destroy();
}

void UIView::DestroyAllWidgets() {
    if (m_widgetDict == nullptr || m_widgetDict->Empty()) {
        return;
    }
    // The ids are copied because DestroyWidget erases from the dictionary being walked. If one
    // widget's teardown removes another, the later call finds no entry and returns.
    const std::vector<std::string> ids = m_widgetDict->Keys();
    for (const std::string& id : ids) {
        DestroyWidget(id);
    }
    m_widgetDict.reset();
}

bool UIView::ExistWidget(const std::string& widgetId) const {
    // A quiet test, unlike GetWidget, which logs an error when the id is missing.
    return m_widgetDict != nullptr && m_widgetDict->Contains(widgetId);
}

std::shared_ptr<UIView> UIView::GetWidget(const std::string& widgetId) const {
    const std::shared_ptr<UIView>* found = m_widgetDict != nullptr ? m_widgetDict->Find(widgetId) : nullptr;
    if (found == nullptr) {
        eng::Log::Error("UIView: view '" + m_viewId + "' has no widget '" + widgetId + "'");
        return nullptr;
    }
    return *found;
}

// ---- timers ---------------------------------------------------------------------------------

std::shared_ptr<Timer> UIView::Delay(float duration, std::function<void()> onComplete, bool useRealTime) {
    // The null result has to be expected by callers that keep the timer.
    if (m_destroyed) {
        eng::Log::Warning("UIView.Delay: view is destroyed; no timer is made");
        return nullptr;
    }
    std::shared_ptr<Timer> timer = Timer::DelayAction(duration, std::move(onComplete), {}, useRealTime);
    if (timer != nullptr) {
        // Finished timers go as new ones come, so a long-lived view keeps only what may still run.
        std::erase_if(m_timerSet, [](const std::shared_ptr<Timer>& t) { return t->isDone(); });
        // Stored so that UnscheduleAll can cancel it with the view. The sweep of finished timers
        // comes first, so the new one is kept whatever its state.
        m_timerSet.push_back(timer);
    }
    return timer;
}

std::shared_ptr<Timer> UIView::Interval(float interval, std::function<void(float)> onUpdate,
                                        std::function<void()> onComplete, bool useRealTime, bool executeOnStart) {
    if (m_destroyed) {
        eng::Log::Warning("UIView.Interval: view is destroyed; no timer is made");
        return nullptr;
    }
    // LoopAction takes the completion callback before the update callback, the reverse of this
    // method's own order.
    std::shared_ptr<Timer> timer =
        Timer::LoopAction(interval, std::move(onComplete), std::move(onUpdate), useRealTime, executeOnStart);
    if (timer != nullptr) {
        // Finished timers go as new ones come, so a long-lived view keeps only what may still run.
        std::erase_if(m_timerSet, [](const std::shared_ptr<Timer>& t) { return t->isDone(); });
        m_timerSet.push_back(timer);
    }
    return timer;
}

// Cancels the timer even if this view did not make it, because membership in the list is not
// checked.
void UIView::Unschedule(const std::shared_ptr<Timer>& timer) {
    Timer::Cancel(timer);
    std::erase(m_timerSet, timer);
}

void UIView::UnscheduleAll() {
    // The list is moved out first so that a callback run by Cancel may change m_timerSet without
    // disturbing this loop. The clear afterwards gives the moved-from vector a definite empty
    // state.
    std::vector<std::shared_ptr<Timer>> timers = std::move(m_timerSet);
    m_timerSet.clear();
    for (const std::shared_ptr<Timer>& timer : timers) {
        Timer::Cancel(timer);
    }
}

// ---- events ---------------------------------------------------------------------------------

GameEventMgr* UIView::EventMgr() {
    if (m_destroyed) {
        return nullptr;
    }
    // The record is taken from the pool on first use, so a view without events never holds one.
    // The view has to give it back through RemoveAllUIEvent or the destructor.
    if (m_eventMgr == nullptr) {
        m_eventMgr = MemoryPool::Acquire<GameEventMgr>();
    }
    return m_eventMgr;
}

void UIView::AddUIEvent(int eventType, const EventHandler& handler) {
    GameEventMgr* mgr = EventMgr();
    if (mgr == nullptr) {
        eng::Log::Warning("UIView.AddUIEvent: view is destroyed; event " + std::to_string(eventType) +
                          " is not registered");
        return;
    }
    mgr->AddEvent(eventType, handler);
}

void UIView::RemoveAllUIEvent() {
    if (m_eventMgr == nullptr) {
        return;
    }
    // The member is nulled before the release, so a nested call cannot release the record twice. A
    // later AddUIEvent simply acquires a new one.
    GameEventMgr* mgr = std::exchange(m_eventMgr, nullptr);
    MemoryPool::Release(mgr);
}

// ---- controls -------------------------------------------------------------------------------

const UIView::CompField* UIView::FindField(std::string_view name) const {
    // A linear search that returns the first match or null. The pointer refers into m_compFields
    // and must not be kept across changes to that list.
    for (const CompField& f : m_compFields) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

// Captures only a weak reference, so a task waiting on the check does not prolong the view's life.
// It turns false once the view is gone or marked destroyed.
std::function<bool()> UIView::AliveCheck() const {
    std::weak_ptr<const UIView> weak = weak_from_this();
    return [weak] {
        std::shared_ptr<const UIView> self = weak.lock();
        return self != nullptr && !self->m_destroyed;
    };
}

// Starts the async handler as a main scheduler task tied to AliveCheck. A view not held by a
// shared_ptr ignores the click.
void UIView::OnClicked(eng::Button* button) {
    std::shared_ptr<UIView> self = weak_from_this().lock();
    if (self == nullptr) {
        return;
    }
    eng::TaskScheduler::Main().Start(AliveCheck(), RunClickAsync(std::move(self), button));
}

eng::Task<void> UIView::OnClickedAsync(eng::Button* /*button*/) {
    co_return;
}

// The shared_ptr is a by-value parameter, so it lives in the coroutine frame and keeps the view
// valid while OnClickedAsync is suspended.
eng::Task<void> UIView::RunClickAsync(std::shared_ptr<UIView> self, eng::Button* button) {
    co_await self->OnClickedAsync(button);
}

// Wraps a hook so that a control can outlive its view: the weak reference avoids an ownership
// cycle, and the lock holds the view for the length of one call. Standard exceptions are logged
// here and do not reach the control that raised the event.
template <class F> auto UIView::Guarded(F f) {
    std::weak_ptr<UIView> weak = weak_from_this();
    if (weak.expired()) {
        eng::Log::Warning("UIView: view '" + m_viewId +
                          "' binds controls without being held by a shared_ptr; "
                          "its controls will not reach it");
    }
    return [weak, f](auto&&... args) {
        std::shared_ptr<UIView> self = weak.lock();
        if (self == nullptr || self->m_destroyed) {
            return;
        }
        try {
            f(*self, args...);
        } catch (const std::exception& e) {
            eng::Log::Error("Exception in view '" + self->m_viewId + "' control hook: " + e.what());
        }
    };
}

// The handler keeps a Ref to the button and resolves it on each click. Every call adds another
// handler, so binding the same button twice runs OnClicked twice per click.
void UIView::BindEvent(eng::Button* button) {
    if (button == nullptr) {
        return;
    }
    eng::Ref<eng::Button> ref = button;
    auto hook = Guarded([ref](UIView& v) {
        if (eng::Button* b = ref.Get()) {
            v.OnClicked(b);
        }
    });
    button->onClick += [hook] { hook(); };
}

// Wired like the button, with the new state passed on to the OnValueChanged overload for toggles.
void UIView::BindEvent(eng::Toggle* toggle) {
    if (toggle == nullptr) {
        return;
    }
    eng::Ref<eng::Toggle> ref = toggle;
    auto hook = Guarded([ref](UIView& v, bool isOn) {
        if (eng::Toggle* t = ref.Get()) {
            v.OnValueChanged(t, isOn);
        }
    });
    toggle->onValueChanged += [hook](bool isOn) { hook(isOn); };
}

// The text is passed by reference down to the hook, so it is valid only during the call.
void UIView::BindEvent(eng::InputField* inputField) {
    if (inputField == nullptr) {
        return;
    }
    eng::Ref<eng::InputField> ref = inputField;
    auto hook = Guarded([ref](UIView& v, const std::string& text) {
        if (eng::InputField* f = ref.Get()) {
            v.OnValueChanged(f, text);
        }
    });
    inputField->onValueChanged += [hook](const std::string& text) { hook(text); };
}

void UIView::BindEvent(eng::Slider* slider) {
    if (slider == nullptr) {
        return;
    }
    eng::Ref<eng::Slider> ref = slider;
    auto hook = Guarded([ref](UIView& v, float value) {
        if (eng::Slider* s = ref.Get()) {
            v.OnValueChanged(s, value);
        }
    });
    slider->onValueChanged += [hook](float value) { hook(value); };
}

void UIView::BindEvent(eng::ScrollRect* scrollRect) {
    if (scrollRect == nullptr) {
        return;
    }
    eng::Ref<eng::ScrollRect> ref = scrollRect;
    auto hook = Guarded([ref](UIView& v, eng::Vec2 position) {
        if (eng::ScrollRect* s = ref.Get()) {
            v.OnValueChanged(s, position);
        }
    });
    scrollRect->onValueChanged += [hook](eng::Vec2 position) { hook(position); };
}

// Clears the whole event, including handlers that other code added to the same control; the
// overloads below do the same.
void UIView::UnbindEvent(eng::Button* button) {
    if (button != nullptr) {
        button->onClick.Clear();
    }
}

void UIView::UnbindEvent(eng::Toggle* toggle) {
    if (toggle != nullptr) {
        toggle->onValueChanged.Clear();
    }
}

void UIView::UnbindEvent(eng::InputField* inputField) {
    if (inputField != nullptr) {
        inputField->onValueChanged.Clear();
    }
}

void UIView::UnbindEvent(eng::Slider* slider) {
    if (slider != nullptr) {
        slider->onValueChanged.Clear();
    }
}

void UIView::UnbindEvent(eng::ScrollRect* scrollRect) {
    if (scrollRect != nullptr) {
        scrollRect->onValueChanged.Clear();
    }
}

// ---- assets and placement -------------------------------------------------------------------

UIView::AssetCache& UIView::cacheAssets() {
    // One cache for the whole program, built on first use, so clearing it from one view affects
    // every view.
    static AssetCache cache;
    return cache;
}

// Each handle is released once and then forgotten; leaving the entries in place would release them
// again on the next call.
void UIView::Clear() {
    AssetCache& cache = cacheAssets();
    for (auto& [path, handle] : cache) {
        handle->Release();
    }
    cache.Clear();
}

// Checks that the file resolves and returns its path, or an empty string after logging. The sprite
// functions below therefore return paths and load nothing themselves.
std::string UIView::ExistingAsset(std::string path, const char* loader) {
    if (!eng::Assets::Resolve(path)) {
        eng::Log::Error(std::string(loader) + ": no file at '" + path + "'");
        return {};
    }
    return path;
}

// For example, dir "Icons" and name "sword" give "Assets/GameRes/Sprites/Icons/sword.png". The
// extension is added here, so the name comes without one.
std::string UIView::LoadSprite(std::string_view dir, std::string_view name) {
    return ExistingAsset(Joined("Assets/GameRes/Sprites/", dir, "/", name, ".png"), "LoadSprite");
}

std::string UIView::LoadSpriteBg(std::string_view dir, std::string_view name) {
    return ExistingAsset(Joined("Assets/GameRes/Sprites/", dir, "/", name, ".jpg"), "LoadSpriteBg");
}

std::string UIView::LoadSmallSprite(std::string_view name) {
    return ExistingAsset(Joined("Assets/GameRes/Sprites/ItemSmall/", name, ".png"), "LoadSmallSprite");
}

std::string UIView::LoadAtlasSprite(std::string_view dir, std::string_view name) {
    return ExistingAsset(Joined("Assets/GameRes/ImageAtlas/", dir, "/", name, ".png"), "LoadAtlasSprite");
}

// Unlike the sprite functions, the two audio functions load the clip itself, and they do not go
// through ExistingAsset.
std::shared_ptr<eng::AudioClip> UIView::LoadMusic(std::string_view name) {
    return eng::Audio::LoadClipAsset(Joined("Assets/GameRes/Audio/Music/", name, ".wav"));
}

std::shared_ptr<eng::AudioClip> UIView::LoadSFX(std::string_view name) {
    return eng::Audio::LoadClipAsset(Joined("Assets/GameRes/Audio/SFX/", name, ".wav"));
}

// Does nothing while the view has no rectangle, as before creation or after teardown.
void UIView::SetAnchoredPos(float x, float y) {
    if (eng::RectTransform* rect = viewRect()) {
        rect->SetAnchoredPosition({x, y});
    }
}

} // namespace BrineFramework
