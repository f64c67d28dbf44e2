// The login module: registered first, it answers nothing yet.
#pragma once

#include "game/app/data/BaseData.h"

namespace app {

class LoginData final : public BaseData {
public:
    LoginData() = default;
    void OnInit() override {}
    void OnReset() override {}
    void OnRemove() override {}
};

} // namespace app
