// JSON load and save of a component's fields from one field list, for view assets and copies.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Vector.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneChanges.h"
#include "engine/core/Rect.h"

namespace eng {

/// Left, right, top and bottom insets, written as [left, right, top, bottom].
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    [[nodiscard]] constexpr int horizontal() const { return left + right; }
    [[nodiscard]] constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

namespace fields {

using Json = nlohmann::ordered_json;

/// Enums declare their number of values with `constexpr int EnumCount(E)` next to them; loads
/// refuse numbers outside [0, count).
template <typename E>
concept CountedEnum = std::is_enum_v<E> && requires(E e) { { EnumCount(e) } -> std::convertible_to<int>; };

/// What a number read found: a value, a member of another kind, or a number the target cannot hold.
enum class NumberRead : int { Ok = 0, WrongKind = 1, OutOfRange = 2 };
/// How a number with a fraction reads into an int.
enum class Fraction : int { Refuse = 0, TowardZero = 1 };

/// An int from a number within 32 bits; a fraction is refused as the wrong kind, or dropped toward zero.
[[nodiscard]] NumberRead ReadNumber(const Json& j, int& out, Fraction fraction = Fraction::Refuse);
/// The nearest float of a number; one beyond the float range is out of range.
[[nodiscard]] NumberRead ReadNumber(const Json& j, float& out);

// Readers answer false on a wrong kind; the caller names the field.
bool Read(const Json& j, bool& out);
bool Read(const Json& j, int& out);
bool Read(const Json& j, float& out);
bool Read(const Json& j, std::string& out);
bool Read(const Json& j, Vec2& out);
bool Read(const Json& j, Vec3& out);
bool Read(const Json& j, Vec4& out);
bool Read(const Json& j, Color& out);
bool Read(const Json& j, Rect& out);
bool Read(const Json& j, RectOffset& out);
bool Read(const Json& j, std::vector<std::string>& out);

Json Write(bool v);
Json Write(int v);
Json Write(float v);
Json Write(const std::string& v);
Json Write(Vec2 v);
Json Write(Vec3 v);
Json Write(Vec4 v);
Json Write(const Color& v);
Json Write(const Rect& v);
Json Write(const RectOffset& v);
Json Write(const std::vector<std::string>& v);

/// What a field of kind T is written as in error messages.
template <typename T>
constexpr const char* KindName() {
    if constexpr (std::is_same_v<T, bool>) {
        return "true or false";
    } else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
        return "an integer";
    } else if constexpr (std::is_same_v<T, float>) {
        return "a number";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "a string";
    } else if constexpr (std::is_same_v<T, Color>) {
        return "a colour ([r, g, b, a] or \"#RRGGBBAA\")";
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        return "a list of strings";
    } else {
        return "a list of numbers";
    }
}

/// Reads j[key] into out when the member is there: true when it is absent or read; a member of the
/// wrong kind fails the load naming the field (out keeps its value). The one field reader of
/// components, framework modules and config rows.
template <typename T>
bool ReadField(const Json& j, const char* key, T& out, LoadContext& ctx) {
    const auto found = j.find(key);
    if (found == j.end()) {
        return true;
    }
    T value{};
    if (!Read(*found, value)) {
        ctx.Fail(std::string("field '") + key + "': expected " + KindName<T>());
        return false;
    }
    out = std::move(value);
    return true;
}

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <typename T>
struct IsRefList : std::false_type {};
template <typename T>
struct IsRefList<std::vector<Ref<T>>> : std::true_type {};

/// Reads the fields a component lists in `VisitFields`; warns about members it does not know. A list of
/// references is written as a list of node paths.
class LoadVisitor {
public:
    LoadVisitor(Component& owner, const Json& json, LoadContext& ctx) : m_owner(owner), m_json(json), m_ctx(ctx) {}

    template <typename T>
    void operator()(const char* name, T& field) {
        m_known.push_back(name);
        auto it = m_json.find(name);
        if (it == m_json.end() || m_ctx.failed()) {
            return;
        }
        if constexpr (IsRef<T>::value) {
            ReadRef(name, *it, field);
        } else if constexpr (IsRefList<T>::value) {
            ReadRefList(name, *it, field);
        } else if constexpr (std::is_enum_v<T>) {
            ReadEnum(name, *it, field);
        } else if (!Read(*it, field)) {
            m_ctx.Fail(std::string("field '") + name + "': expected " + KindName<T>());
        }
    }

    /// Warns about members that no visited field took.
    void WarnUnknown() const;

private:
    template <typename E>
    void ReadEnum(const char* name, const Json& j, E& field) {
        int value = 0;
        if (!Read(j, value)) {
            m_ctx.Fail(std::string("field '") + name + "': expected an integer");
            return;
        }
        if constexpr (CountedEnum<E>) {
            const int count = EnumCount(E{});
            if (value < 0 || value >= count) {
                m_ctx.Fail(std::string("field '") + name + "': " + std::to_string(value) + " is out of range 0.." +
                           std::to_string(count - 1));
                return;
            }
        }
        field = static_cast<E>(value);
    }

    template <typename T>
    void ReadRefList(const char* name, const Json& j, std::vector<Ref<T>>& field) {
        if (!j.is_array()) {
            m_ctx.Fail(std::string("field '") + name + "': expected a list of node paths");
            return;
        }
        // Sized once before the paths resolve: each fixup writes into its own element.
        field.assign(j.size(), Ref<T>());
        for (std::size_t i = 0; i < j.size() && !m_ctx.failed(); ++i) {
            ReadRef(name, j[i], field[i]);
        }
    }

    template <typename T>
    void ReadRef(const char* name, const Json& j, Ref<T>& field) {
        if (j.is_null()) {
            field.Reset();
            return;
        }
        if (!j.is_string()) {
            m_ctx.Fail(std::string("field '") + name + "': expected a node path");
            return;
        }
        Ref<Component> owner = &m_owner;
        Ref<T>* target = &field;
        std::string fieldName = name;
        m_ctx.ResolveNode(j.get<std::string>(), [owner, target, fieldName](Node* node) {
            if (owner.Get() == nullptr) {
                return;
            }
            if constexpr (std::is_same_v<T, Node>) {
                *target = node;
            } else {
                T* component = node != nullptr ? node->GetComponent<T>() : nullptr;
                if (node != nullptr && component == nullptr) {
                    Log::Warning(std::string("field '") + fieldName + "': node '" + node->Path() +
                                 "' has no component of the wanted kind");
                }
                *target = component;
            }
        });
    }

    Component& m_owner;
    const Json& m_json;
    LoadContext& m_ctx;
    std::vector<std::string_view> m_known;
};

/// Writes every field a component lists in `VisitFields`.
class SaveVisitor {
public:
    SaveVisitor(Json& json, SaveContext& ctx) : m_json(json), m_ctx(ctx) {}

    template <typename T>
    void operator()(const char* name, const T& field) {
        if constexpr (IsRefList<T>::value) {
            Json list = Json::array();
            for (const auto& ref : field) {
                auto path = m_ctx.PathOf(NodeOf(ref));
                list.push_back(path ? Json(*path) : Json());
            }
            m_json[name] = std::move(list);
        } else if constexpr (IsRef<T>::value) {
            const Node* node = nullptr;
            if constexpr (std::is_same_v<typename IsRef<T>::Target, Node>) {
                node = field.Get();
            } else if (auto* c = field.Get()) {
                node = c->node();
            }
            if (auto path = m_ctx.PathOf(node)) {
                m_json[name] = *path;
            }
        } else if constexpr (std::is_enum_v<T>) {
            m_json[name] = static_cast<int>(field);
        } else {
            m_json[name] = Write(field);
        }
    }

private:
    template <typename T> static const Node* NodeOf(const Ref<T>& ref) {
        if constexpr (std::is_same_v<T, Node>) {
            return ref.Get();
        } else {
            const T* c = ref.Get();
            return c != nullptr ? c->node() : nullptr;
        }
    }

    Json& m_json;
    SaveContext& m_ctx;
};

} // namespace fields

/// Registers T under name with load and save built from its `template <class V> void VisitFields(V&)`
/// member. After a load, `OnFieldsLoaded()` runs when T has one.
template <typename T>
bool RegisterWithFields(std::string name) {
    return RegisterComponent<T>(
        std::move(name),
        [](T& c, const fields::Json& j, LoadContext& ctx) {
            fields::LoadVisitor visitor(c, j, ctx);
            c.VisitFields(visitor);
            SceneChanges::Note(); // loaded values may lay out differently
            if (ctx.failed()) {
                return;
            }
            visitor.WarnUnknown();
            if constexpr (requires { c.OnFieldsLoaded(); }) {
                c.OnFieldsLoaded();
            }
        },
        [](const T& c, fields::Json& j, SaveContext& ctx) {
            fields::SaveVisitor visitor(j, ctx);
            // The visitor only reads; VisitFields is written once for both directions.
            const_cast<T&>(c).VisitFields(visitor);
        });
}

} // namespace eng
