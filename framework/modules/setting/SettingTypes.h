// The enumerations of the build's settings: languages, distribution channel and server choice.
#pragma once

namespace BrineFramework {

enum class Languages : int {
    ChineseSimplified = 0,
    ChineseTraditional = 1,
    English = 2,
    Spanish = 3,
    Portuguese = 4,
    Russian = 5,
    German = 6,
    French = 7,
    Turkish = 8,
    Indonesian = 9,
    Italian = 10,
    Japanese = 11,
    Korean = 12,
    Ukrainian = 13,
};

/// The distribution channel; QuillSDK means the native SDK is in use.
enum class ChannelPlatform : int { None = 0, QuillSDK = 1 };

enum class ServerURLType : int { INTRA_URL = 1, OUTER_URL = 2 };

} // namespace BrineFramework
