// The login scene's component: hands over to the app object's entrance.
#pragma once

#include "engine/scene/Component.h"

namespace app {

class LoginScene : public eng::Component {
public:
    static void Register();

protected:
    void Start() override;
};

} // namespace app
