// The versions a server may announce: the app's and the resources'.
#pragma once

#include <string>

namespace app {

struct ServerVersions {
    std::string tag;
    int big_version = 0;
    std::string big_version_url;
    std::string res_version = "0.0.0";
    std::string web_res_url;

    template <class V> void Visit(V& v) {
        v("tag", tag);
        v("big_version", big_version);
        v("big_version_url", big_version_url);
        v("res_version", res_version);
        v("web_res_url", web_res_url);
    }

    friend bool operator==(const ServerVersions&, const ServerVersions&) = default;
};

} // namespace app
