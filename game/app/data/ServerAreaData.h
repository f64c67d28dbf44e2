// The game-server address module and its login records; nothing registers or uses them.
#pragma once

#include <cstdint>
#include <string>

#include "game/app/data/BaseData.h"

namespace app {

// A record of plain members whose Visit hands each name to a visitor together with a reference, so
// one list can serve both writing and reading. A member added to the struct stays unseen by
// visitors until it is added to Visit under its name.
struct ServerLoginReqData {
    std::string plat;
    std::string account;
    std::string token;
    std::uint32_t ver = 0;
    template <class V> void Visit(V& v) {
        v("plat", plat);
        v("account", account);
        v("token", token);
        v("ver", ver);
    }
};

struct ServerLoginRspData {
    std::string addr;
    std::string port;
    std::uint32_t uid = 0;
    std::string token;
    template <class V> void Visit(V& v) {
        v("addr", addr);
        v("port", port);
        v("uid", uid);
        v("token", token);
    }
};

// An envelope: code and msg arrive as text, and data is a nested record, so a visitor has to
// handle a struct by calling that struct's own Visit.
struct JsonData {
    std::string code;
    std::string msg;
    ServerLoginRspData data;
    template <class V> void Visit(V& v) {
        v("code", code);
        v("msg", msg);
        v("data", data);
    }
};

class ServerAreaData final : public BaseData {
public:
    ServerAreaData() = default;
    void OnInit() override {}
    void OnReset() override {}
    void OnRemove() override {}

    // Copies the whole record over the former one; GetServerAddress builds its text anew from this
    // copy on each call.
    void SaveServerAddressData(const ServerLoginRspData& data) { serverLoginRspData = data; }
    [[nodiscard]] const ServerLoginRspData& GetServerLoginRspData() const { return serverLoginRspData; }
    /// "ws://" + addr + ":" + port + "/ws".
    [[nodiscard]] std::string GetServerAddress() const {
        // The port is text and is inserted as it stands. Before a record is saved, addr and port
        // are empty but the result is not, so an empty result cannot serve as a test for "no
        // server yet".
        return "ws://" + serverLoginRspData.addr + ":" + serverLoginRspData.port + "/ws";
    }

private:
    ServerLoginRspData serverLoginRspData;
};

} // namespace app
