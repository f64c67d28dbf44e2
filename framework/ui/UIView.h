// UIView: the base of every view (panels and widgets): its node, bound controls, widgets, timers and events.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/core/Vector.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/task/CancellationToken.h"
#include "engine/task/Task.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/ViewAssetCache.h"
#include "framework/core/EventHandler.h"
#include "framework/core/Timer.h"
#include "framework/modules/resource/Asset.h"
#include "framework/modules/resource/ResourceHandle.h"
#include "framework/modules/resource/ResourceModule.h"
#include "framework/ui/FindCompErrorCode.h"
#include "framework/ui/IUIOpen.h"
#include "framework/ui/PanelLayer.h"
#include "framework/ui/UIViewBehaviour.h"

namespace eng {
class AudioClip;
class Button;
class Dropdown;
class InputField;
class Scrollbar;
class ScrollRect;
class Slider;
class Toggle;
} // namespace eng

namespace BrineFramework {

class GameEventMgr;

/// A plain object, always held by std::shared_ptr (the UI module holds its panels, a view its
/// widgets). It owns its root node (unless pooled), its widgets, timers and event registrations and
/// releases them in Destroy. Creation runs OnInternalCreating, OnBindCompsAndEvents, OnCreating,
/// OnInternalCreated; Destroy runs the widgets' destruction, OnDestroying, OnUnbindCompsAndEvents,
/// OnInternalDestroying, OnInternalDestroyed, OnDestroyed. A destroyed view is not created again.
/// Main thread only. The contract of the generated binding classes is in framework/ui/README.md.
class UIView : public std::enable_shared_from_this<UIView> {
public:
    using AssetCache = ViewAssetCache;

    UIView();
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;
    virtual ~UIView();

    /// The view's UI layer; Block until set. The binding class replaces the storage with its own.
    [[nodiscard]] virtual PanelLayer Layer() const { return m_layer; }
    virtual void SetLayer(PanelLayer layer) { m_layer = layer; }
    /// The view asset ("Assets/GameRes/Prefabs/<folder>/<Name>.json"); empty in the base.
    [[nodiscard]] virtual std::string ViewAssetPath() const { return {}; }
    /// A scene path whose node the view takes over instead of loading its asset; empty in the base.
    [[nodiscard]] virtual std::string PoolObjPath() const { return {}; }

    // Creation and destruction.
    /// Builds the view from the node at PoolObjPath or a copy of the view asset, under parent. False,
    /// with the reason logged and nothing bound, when the asset cannot be loaded or built.
    bool Create(const std::string& viewId, eng::Node* parent);
    /// Builds the view on an existing node whose root carries behaviour.
    bool Create(const std::string& viewId, eng::Node* parent, UIViewBehaviour* behaviour);
    /// The same with a non-blocking asset load. Completes with false, after logging "Failed to load
    /// prefab: " + ViewAssetPath(), when the asset is missing; ends as Cancelled (nothing built) when
    /// the token was cancelled during the load. The view must be held by a shared_ptr meanwhile.
    [[nodiscard]] eng::Task<bool> CreateAsync(std::string viewId, eng::Ref<eng::Node> parent,
                                              eng::CancellationToken token = {});
    /// Tears the view down; a second call does nothing.
    void Destroy();
    /// Runs OnOpen().
    void Open();
    /// Runs OnOpen(args...) of IUIOpen<P...> when the view implements exactly that form, else OnOpen().
    template <class... P> void Open(P... args);

    [[nodiscard]] bool isPooledNode() const { return m_isPooledNode; }
    [[nodiscard]] const std::string& viewId() const { return m_viewId; }
    [[nodiscard]] eng::Node* parentNode() const { return m_parentNode.Get(); }
    [[nodiscard]] UIViewBehaviour* viewBehaviour() const { return m_viewBehaviour.Get(); }
    [[nodiscard]] eng::RectTransform* viewRect() const { return m_viewRect.Get(); }
    [[nodiscard]] eng::Node* viewNode() const { return m_viewNode.Get(); }
    [[nodiscard]] bool IsCreated() const { return m_created; }
    [[nodiscard]] bool IsDestroyed() const { return m_destroyed; }

    // Child widgets (the creation forms come with UIWidget).
    /// Adds a built widget to the table; false, logged, when the id is taken.
    bool AddWidget(const std::string& widgetId, std::shared_ptr<UIView> widget);
    /// Removes and destroys the widget; nothing when the id is not in the table.
    void DestroyWidget(const std::string& widgetId);
    /// Destroys every widget in table order, then drops the table.
    void DestroyAllWidgets();
    [[nodiscard]] bool ExistWidget(const std::string& widgetId) const;
    /// The table's entry; nullptr with an error for an id that is not there.
    [[nodiscard]] std::shared_ptr<UIView> GetWidget(const std::string& widgetId) const;
    template <class T> [[nodiscard]] std::shared_ptr<T> GetWidget(const std::string& widgetId) const {
        return std::dynamic_pointer_cast<T>(GetWidget(widgetId));
    }
    [[nodiscard]] bool HasWidgetTable() const { return m_widgetDict != nullptr; }

    // Timers; the view's timers are cancelled when it is destroyed.
    /// Calls onComplete once after duration seconds (real time when useRealTime, else scaled game
    /// time). A duration of 0 or less runs it at once and gives nullptr. Refused (nullptr, logged)
    /// once the view is destroyed.
    std::shared_ptr<Timer> Delay(float duration, std::function<void()> onComplete, bool useRealTime = false);
    /// A repeating timer calling onUpdate(elapsed) each period and onComplete at each period's end.
    std::shared_ptr<Timer> Interval(float interval, std::function<void(float)> onUpdate,
                                    std::function<void()> onComplete = {}, bool useRealTime = false,
                                    bool executeOnStart = true);
    /// Cancels the timer and forgets it.
    void Unschedule(const std::shared_ptr<Timer>& timer);
    /// Cancels and forgets every timer of the view.
    void UnscheduleAll();
    [[nodiscard]] int TimerCount() const { return static_cast<int>(m_timerSet.size()); }

    // Event-bus registrations; all removed when the view is destroyed.
    /// The view's record, taken from the memory pool on first use; nullptr once destroyed.
    [[nodiscard]] GameEventMgr* EventMgr();
    /// Registers the handler with the bus and records it (a duplicate is refused by the bus).
    void AddUIEvent(int eventType, const EventHandler& handler);
    template <class T, class... A> void AddUIEvent(int eventType, T* target, void (T::*method)(A...)) {
        AddUIEvent(eventType, EventHandler(target, method));
    }
    /// Hands the record back to the memory pool, which removes every recorded handler from the bus.
    void RemoveAllUIEvent();
    [[nodiscard]] bool HasEventMgr() const { return m_eventMgr != nullptr; }

    // Controls by field name (FindCompErrorCode results).
    template <class T> [[nodiscard]] int FindComponent(std::string_view compDefine, T*& comp) const;
    template <class T>
    [[nodiscard]] int FindWidgetComponent(const std::vector<std::string>& widgetIds, std::string_view compDefine,
                                          T*& comp) const;

    // Assets, through one path-keyed cache shared by every view. A view's destruction empties the cache
    // without releasing its handles, so the assets stay loaded.
    template <std::derived_from<Asset> T>
    [[nodiscard]] static std::shared_ptr<T> LoadAsset(const std::string& assetPath);
    template <std::derived_from<Asset> T>
    [[nodiscard]] static eng::Task<std::shared_ptr<T>> LoadAssetAsync(std::string assetPath,
                                                                      eng::CancellationToken token = {});
    /// Releases every cached handle and empties the cache.
    static void Clear();
    [[nodiscard]] static AssetCache& cacheAssets();
    /// Sprites are asset paths that images draw: these give the path when the file exists, else ""
    /// (logged). "Assets/GameRes/Sprites/<dir>/<name>.png" and ".jpg", "Sprites/ItemSmall/<name>.png",
    /// "ImageAtlas/<dir>/<name>.png".
    [[nodiscard]] static std::string LoadSprite(std::string_view dir, std::string_view name);
    [[nodiscard]] static std::string LoadSpriteBg(std::string_view dir, std::string_view name);
    [[nodiscard]] static std::string LoadSmallSprite(std::string_view name);
    [[nodiscard]] static std::string LoadAtlasSprite(std::string_view dir, std::string_view name);
    /// "Assets/GameRes/Audio/Music/<name>.wav" and "Audio/SFX/<name>.wav"; nullptr when missing.
    [[nodiscard]] static std::shared_ptr<eng::AudioClip> LoadMusic(std::string_view name);
    [[nodiscard]] static std::shared_ptr<eng::AudioClip> LoadSFX(std::string_view name);

    /// Sets the anchored position of viewRect.
    void SetAnchoredPos(float x, float y);
    [[nodiscard]] eng::RectTransform* GetRectTransform() const { return viewRect(); }

protected:
    // Set-up steps of the framework's panel and widget classes.
    /// Whether the view can be built on a root of this kind (a panel needs a UIPanelBehaviour).
    [[nodiscard]] virtual bool AcceptsBehaviour(const UIViewBehaviour& behaviour) const { return true; }
    virtual void OnInternalCreating();
    virtual void OnInternalCreated() {}
    virtual void OnInternalDestroying();
    virtual void OnInternalDestroyed() {}

    // Hooks of the binding class and the hand-written view.
    virtual void OnCreating() {}
    virtual void OnBindCompsAndEvents() {}
    virtual void OnOpen() {}
    /// Starts OnClickedAsync without waiting; the task dies with the view.
    virtual void OnClicked(eng::Button* button);
    virtual eng::Task<void> OnClickedAsync(eng::Button* button);
    virtual void OnValueChanged(eng::Toggle* toggle, bool isOn) {}
    virtual void OnValueChanged(eng::Dropdown* dropdown, int index) {}
    virtual void OnValueChanged(eng::InputField* inputField, const std::string& text) {}
    virtual void OnValueChanged(eng::Slider* slider, float value) {}
    virtual void OnValueChanged(eng::Scrollbar* scrollbar, float value) {}
    virtual void OnValueChanged(eng::ScrollRect* scrollRect, eng::Vec2 position) {}
    virtual void OnDestroying() {}
    virtual void OnUnbindCompsAndEvents() {}
    virtual void OnDestroyed() {}

    // Used by the generated binding classes.
    /// viewBehaviour()->GetComponentByIndexs<T>(elementIndex, componentIndex), recorded under the
    /// field's name for FindComponent.
    template <class T> eng::Ref<T> BindComp(std::string_view fieldName, int elementIndex, int componentIndex);
    /// One listener that calls the matching hook with the control and the new value; the listener
    /// keeps the view alive during the call and does nothing once the view is destroyed.
    void BindEvent(eng::Button* button);
    void BindEvent(eng::Toggle* toggle);
    void BindEvent(eng::InputField* inputField);
    void BindEvent(eng::Slider* slider);
    void BindEvent(eng::ScrollRect* scrollRect);
    /// Removes the listeners this view bound to the control; listeners others added stay.
    void UnbindEvent(eng::Button* button);
    void UnbindEvent(eng::Toggle* toggle);
    void UnbindEvent(eng::InputField* inputField);
    void UnbindEvent(eng::Slider* slider);
    void UnbindEvent(eng::ScrollRect* scrollRect);

private:
    void KeepBinding(const void* control, eng::Connection connection);
    void DropBindings(const void* control);

    struct CompField {
        std::string name;
        eng::Ref<eng::Component> value;
    };
    struct EventBinding {
        const void* control; ///< identity only, never dereferenced
        eng::Connection connection;
    };

    [[nodiscard]] UIViewBehaviour* TakeNode(eng::Node* parent);
    [[nodiscard]] eng::Node* FindPooledNode() const;
    [[nodiscard]] const CompField* FindField(std::string_view name) const;
    [[nodiscard]] std::function<bool()> AliveCheck() const;
    template <class F> auto Guarded(F f);
    static eng::Task<void> RunClickAsync(std::shared_ptr<UIView> self, eng::Button* button);
    static std::string ExistingAsset(std::string path, const char* loader);

    PanelLayer m_layer = PanelLayer::Block;
    bool m_isPooledNode = false;
    std::string m_viewId;
    eng::Ref<eng::Node> m_parentNode;
    eng::Ref<UIViewBehaviour> m_viewBehaviour;
    eng::Ref<eng::RectTransform> m_viewRect;
    eng::Ref<eng::Node> m_viewNode;
    std::unique_ptr<eng::OrderedMap<std::string, std::shared_ptr<UIView>>> m_widgetDict; ///< widgetDict
    GameEventMgr* m_eventMgr = nullptr;             ///< _eventMgr; from the memory pool
    std::vector<std::shared_ptr<Timer>> m_timerSet; ///< timerSet
    std::vector<CompField> m_compFields;            ///< bound control fields by name
    std::vector<EventBinding> m_eventBindings;      ///< this view's own control listeners
    bool m_created = false;
    bool m_destroyed = false;
    bool m_destroying = false;
};

template <class... P> void UIView::Open(P... args) {
    if constexpr (sizeof...(P) == 0) {
        Open();
    } else if (auto* typed = dynamic_cast<IUIOpen<P...>*>(this)) {
        typed->OnOpen(std::move(args)...);
    } else {
        Open();
    }
}

template <class T> eng::Ref<T> UIView::BindComp(std::string_view fieldName, int elementIndex, int componentIndex) {
    const UIViewBehaviour* behaviour = viewBehaviour();
    T* found = behaviour != nullptr ? behaviour->GetComponentByIndexs<T>(elementIndex, componentIndex) : nullptr;
    for (CompField& f : m_compFields) {
        if (f.name == fieldName) {
            f.value = found;
            return found;
        }
    }
    m_compFields.push_back(CompField{std::string(fieldName), eng::Ref<eng::Component>(found)});
    return found;
}

template <class T> int UIView::FindComponent(std::string_view compDefine, T*& comp) const {
    comp = nullptr;
    if (compDefine.empty()) {
        return FindCompErrorCode::COMP_DEFINE_IS_NULL_OR_EMPTY;
    }
    const CompField* field = FindField(compDefine);
    if (field == nullptr) {
        return FindCompErrorCode::NOT_EXIST_THIS_COMPONENT;
    }
    T* typed = dynamic_cast<T*>(field->value.Get());
    if (typed == nullptr) {
        return FindCompErrorCode::ERROR_CAST_TYPE;
    }
    comp = typed;
    return FindCompErrorCode::OK;
}

template <class T>
int UIView::FindWidgetComponent(const std::vector<std::string>& widgetIds, std::string_view compDefine,
                                T*& comp) const {
    comp = nullptr;
    if (widgetIds.empty()) {
        return FindCompErrorCode::WIDGETS_ID_IS_NULL_OR_EMPTY;
    }
    const UIView* current = this;
    for (const std::string& id : widgetIds) {
        if (current->m_widgetDict == nullptr) {
            return FindCompErrorCode::NOT_EXIST_ANY_CHILD_WIDGET;
        }
        const std::shared_ptr<UIView>* next = current->m_widgetDict->Find(id);
        if (next == nullptr) {
            return FindCompErrorCode::NOT_EXIST_THIS_CHILD_WIDGET;
        }
        current = next->get();
    }
    return current->FindComponent<T>(compDefine, comp);
}

template <std::derived_from<Asset> T> std::shared_ptr<T> UIView::LoadAsset(const std::string& assetPath) {
    return LoadCachedAsset<T>(cacheAssets(), assetPath);
}

template <std::derived_from<Asset> T>
eng::Task<std::shared_ptr<T>> UIView::LoadAssetAsync(std::string assetPath, eng::CancellationToken token) {
    if (std::shared_ptr<ResourceHandle>* cached = cacheAssets().Find(assetPath)) {
        co_return (*cached)->GetAssetObject<T>();
    }
    std::shared_ptr<ResourceHandle> handle =
        co_await ResourceModule::LoadAssetAsync(assetPath, AssetTypes::Of<T>(), std::move(token));
    if (!handle) {
        co_return nullptr;
    }
    // An overlapping load of the same path may have cached a handle meanwhile: keep the first.
    if (std::shared_ptr<ResourceHandle>* cached = cacheAssets().Find(assetPath)) {
        handle->Release();
        co_return (*cached)->GetAssetObject<T>();
    }
    cacheAssets().Insert(assetPath, handle);
    co_return handle->GetAssetObject<T>();
}

} // namespace BrineFramework
