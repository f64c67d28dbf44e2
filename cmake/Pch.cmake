# Precompiled headers. Every unit pays for the same heavy headers (the standard library, nlohmann/json and
# the engine's scene, task and JSON headers), so each layer parses them once.
#   engine, kit, framework: the standard library and JSON (one header, built on engine, reused by the others)
#   game and what links it (views, programs, benchmarks, fuzz targets): that plus the engine's and the
#     framework's headers most game units include
#   tests: the same two sets with GoogleTest and GoogleMock
# Only headers that change rarely go in: a change to one of them rebuilds every unit that uses the set.
# -DMAHJONG_PCH=OFF builds without them (for instance to check that every source names its includes).
option(MAHJONG_PCH "Build with precompiled headers" ON)

if(MAHJONG_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The standard library turns these off around its std::string code with diagnostic pragmas, which GCC 12
    # does not keep in a precompiled header: they would warn about the library's own code (false positives
    # the same build without precompiled headers never shows; clang's builds still report array bounds).
    add_compile_options(-Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

set(MAHJONG_PCH_EXTERNAL
    <algorithm> <array> <atomic> <cctype> <charconv> <chrono> <cmath> <concepts> <coroutine> <cstddef>
    <cstdint> <cstdio> <cstdlib> <cstring> <deque> <exception> <filesystem> <fstream> <functional>
    <iterator> <limits> <map> <memory> <mutex> <numbers> <optional> <set> <span> <sstream> <stdexcept>
    <string> <string_view> <system_error> <tuple> <type_traits> <typeindex> <typeinfo> <unordered_map>
    <unordered_set> <utility> <variant> <vector>
    <nlohmann/json.hpp>)

# Included by most game units (measured from the build's dependency lists).
set(MAHJONG_PCH_GAME
    ${MAHJONG_PCH_EXTERNAL}
    [["engine/core/Assert.h"]] [["engine/core/Delegate.h"]] [["engine/core/Event.h"]] [["engine/core/Log.h"]]
    [["engine/core/OrderedMap.h"]] [["engine/core/Rect.h"]] [["engine/core/Result.h"]]
    [["engine/core/Vector.h"]]
    [["engine/scene/Component.h"]] [["engine/scene/ComponentRegistry.h"]] [["engine/scene/Node.h"]]
    [["engine/scene/Ref.h"]] [["engine/scene/Transform.h"]]
    [["engine/data/Json.h"]]
    [["engine/task/Task.h"]] [["engine/task/CancellationToken.h"]] [["engine/task/TaskCompletionSource.h"]]
    [["engine/time/Time.h"]]
    [["engine/tween/Tween.h"]] [["engine/tween/Sequence.h"]]
    [["engine/ui/RectTransform.h"]] [["engine/ui/Button.h"]] [["engine/ui/Text.h"]]
    [["framework/core/EventHandler.h"]] [["framework/core/TypeName.h"]] [["framework/core/Timer.h"]]
    [["framework/modules/resource/ResourceModule.h"]]
    [["framework/ui/UIView.h"]] [["framework/ui/UIViewBehaviour.h"]] [["framework/ui/ViewAssetCache.h"]])

set(MAHJONG_PCH_GTEST <gtest/gtest.h> <gmock/gmock.h>)

# mahjong_pch(<target> <set>): <target> builds the set named (EXTERNAL, GAME, plus _TESTS for the GoogleTest
# headers on top) and is the one the others reuse.
function(mahjong_pch target set)
    if(NOT MAHJONG_PCH)
        return()
    endif()
    string(REGEX REPLACE "_TESTS$" "" base ${set})
    set(headers ${MAHJONG_PCH_${base}})
    if(set MATCHES "_TESTS$")
        list(APPEND headers ${MAHJONG_PCH_GTEST})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# mahjong_pch_reuse(<target> <from>): <target> uses the header <from> built. Its compile flags must match:
# extra definitions are fine when no header of the set reads them, other flags are not. <target> waits for
# <from> as a whole, so <from> should be one it links anyway.
function(mahjong_pch_reuse target from)
    if(MAHJONG_PCH AND TARGET ${target} AND TARGET ${from})
        target_precompile_headers(${target} REUSE_FROM ${from})
    endif()
endfunction()
