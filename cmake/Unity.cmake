# Unity builds: each target compiles its sources in batches, one unit per batch, so the headers they share
# are parsed and their inline code generated once per batch instead of once per source.
#   -DMAHJONG_UNITY=OFF builds every source on its own (for instance to check that each names its includes).
#   -DMAHJONG_UNITY_BATCH=N sources per batch (default 8: enough units left for 8 cores and more).
# The sources listed in cmake/UnitySkips.cmake cannot share a unit with their neighbours and build alone.
option(MAHJONG_UNITY "Build each target's sources in batches (unity build)" ON)
set(MAHJONG_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
include(${CMAKE_CURRENT_LIST_DIR}/UnitySkips.cmake)

if(MAHJONG_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # In a batch every source is an included file, so GCC would warn about each test fixture (or other type)
    # in an anonymous namespace that a class outside it derives from, as it does for such types in headers.
    add_compile_options(-Wno-subobject-linkage)
endif()

# Many sources register a file-local `s_staticReset` or `s_reset`: within a batch each gets a name of its own (the unique
# id CMake defines per source), so they need not build alone. The name is never used outside its source.
set(MAHJONG_UNITY_BEFORE [[
#define MAHJONG_UNITY_JOIN2(a, b) a##b
#define MAHJONG_UNITY_JOIN(a, b) MAHJONG_UNITY_JOIN2(a, b)
#define s_staticReset MAHJONG_UNITY_JOIN(s_staticReset_, MAHJONG_UNITY_ID)
#define s_reset MAHJONG_UNITY_JOIN(s_reset_, MAHJONG_UNITY_ID)]])
set(MAHJONG_UNITY_AFTER [[
#undef s_staticReset
#undef s_reset]])

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/unity_groups.py)

# mahjong_unity(<target> [batch]): <target> builds in batches of up to <batch> sources (MAHJONG_UNITY_BATCH by
# default), packed by cmake/unity_groups.py so that no batch holds two sources defining the same file-local name.
# The packing is made when CMake configures: after adding such a name to a source, configure again.
function(mahjong_unity target)
    if(NOT MAHJONG_UNITY OR NOT TARGET ${target})
        return()
    endif()
    set(batch ${MAHJONG_UNITY_BATCH})
    if(ARGC GREATER 1)
        set(batch ${ARGV1})
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(listed "")
    foreach(src ${sources})
        if(NOT src MATCHES "\\.cpp$")
            continue()
        endif()
        get_filename_component(src ${src} ABSOLUTE BASE_DIR ${dir})
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
        file(RELATIVE_PATH built ${PROJECT_BINARY_DIR} ${src})
        set(alone OFF)
        foreach(pattern ${MAHJONG_UNITY_SKIP})
            if(rel MATCHES "^${pattern}$" OR built MATCHES "^${pattern}$")
                set(alone ON)
            endif()
        endforeach()
        if(alone)
            set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        else()
            string(APPEND listed "${src}\n")
        endif()
    endforeach()
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}.unity-sources)
    file(WRITE ${list_file} "${listed}")
    execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py ${batch} ${list_file}
        OUTPUT_VARIABLE groups RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake/unity_groups.py could not pack the sources of ${target}")
    endif()
    string(REPLACE "\n" ";" groups "${groups}")
    foreach(line ${groups})
        if(line MATCHES "^([0-9]+)\t(.+)$")
            set_source_files_properties(${CMAKE_MATCH_2} TARGET_DIRECTORY ${target}
                PROPERTIES UNITY_GROUP ${target}_${CMAKE_MATCH_1})
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP
        UNITY_BUILD_UNIQUE_ID MAHJONG_UNITY_ID
        UNITY_BUILD_CODE_BEFORE_INCLUDE "${MAHJONG_UNITY_BEFORE}" UNITY_BUILD_CODE_AFTER_INCLUDE "${MAHJONG_UNITY_AFTER}")
endfunction()
