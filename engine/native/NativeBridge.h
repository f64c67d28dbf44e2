// The one seam to the host platform: static calls by class and method name, platform objects, fields.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/native/NativeValue.h"

namespace eng::native {

/// A failure raised by the platform or by the native method; it reaches the bridge's caller.
class NativeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The host platform's bridge. Off the device nothing is reachable: IsDevice answers false and
/// the bridge classes take their fixed off-device results without calling anything here.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;

    /// Whether the game runs on the device (the native SDK and the host activity exist).
    [[nodiscard]] virtual bool IsDevice() const = 0;
    /// A static method of a native class, chosen by name and by the kinds of the arguments and result.
    virtual Value CallStatic(std::string_view classPath, std::string_view method, const Args& args, Kind result) = 0;
    /// A static field of a class; the host activity is the object field "currentActivity" of the player class.
    virtual Value GetStaticField(std::string_view classPath, std::string_view field, Kind kind) = 0;
    /// A new platform object ("android.os.Bundle", "java.util.HashMap", boxed values ...).
    virtual ObjectRef NewObject(std::string_view className, const Args& args) = 0;
    /// An instance method of a platform object.
    virtual Value CallMethod(ObjectRef target, std::string_view method, const Args& args, Kind result) = 0;
    /// An instance field of a platform object.
    virtual Value GetField(ObjectRef target, std::string_view field, Kind kind) = 0;
    /// Releases a handle; releasing none is harmless.
    virtual void Release(ObjectRef object) = 0;

    /// The bridge in use: the off-device one unless another was installed.
    [[nodiscard]] static NativeBridge& Current();
    /// Installs a bridge (none: the off-device one) and gives back the one it replaces.
    static std::unique_ptr<NativeBridge> Install(std::unique_ptr<NativeBridge> bridge);
};

/// The default: the game off the device. Every call that reaches it is a programming error.
class OffDevice final : public NativeBridge {
public:
    [[nodiscard]] bool IsDevice() const override { return false; }
    Value CallStatic(std::string_view classPath, std::string_view method, const Args& args, Kind result) override;
    Value GetStaticField(std::string_view classPath, std::string_view field, Kind kind) override;
    ObjectRef NewObject(std::string_view className, const Args& args) override;
    Value CallMethod(ObjectRef target, std::string_view method, const Args& args, Kind result) override;
    Value GetField(ObjectRef target, std::string_view field, Kind kind) override;
    void Release(ObjectRef object) override {}
};

/// Releases a platform object when it goes out of scope, also when the call in between fails.
class ScopedObject {
public:
    explicit ScopedObject(ObjectRef object) : m_object(object) {}
    ScopedObject(const ScopedObject&) = delete;
    ScopedObject& operator=(const ScopedObject&) = delete;
    ~ScopedObject() { NativeBridge::Current().Release(m_object); }
    [[nodiscard]] ObjectRef get() const { return m_object; }

private:
    ObjectRef m_object;
};

} // namespace eng::native
