// A label of a view asset whose text is a localisation term, translated when the node wakes.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace meta {

/// Placed beside a Text; sets it to LocalizeMgr::GetString(term) on Awake and on Refresh.
class LocalizedText : public eng::Component {
public:
    [[nodiscard]] const std::string& term() const { return m_term; }
    void SetTerm(std::string term);
    /// Translates again (after a language change).
    void Refresh();

    template <class V> void VisitFields(V& v) { v("term", m_term); }

    /// Registers the component type "LocalizedText" and the meta features' other scene components.
    static void Register();

protected:
    void Awake() override { Refresh(); }

private:
    std::string m_term;
};

} // namespace meta
