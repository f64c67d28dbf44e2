// A scene component kept for scenes that carry it; it has nothing to do at run time.
#pragma once

#include "engine/scene/Component.h"

namespace app {

class DisStripCode : public eng::Component {
public:
    static void Register();

protected:
    void Awake() override;
};

} // namespace app
