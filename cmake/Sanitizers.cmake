# AddressSanitizer with UndefinedBehaviorSanitizer over the whole tree, and libFuzzer detection.
include(CheckCXXSourceCompiles)

if(MAHJONG_ASAN)
    set(MAHJONG_ASAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # clang 14 cannot compile some of our sources with its function-type check on.
        list(APPEND MAHJONG_ASAN_FLAGS -fno-sanitize=function)
    endif()
    add_compile_options(${MAHJONG_ASAN_FLAGS})
    add_link_options(-fsanitize=address,undefined)
endif()

# libFuzzer needs clang; with it, every object carries the coverage the fuzzers steer by.
set(MAHJONG_LIBFUZZER OFF)
if(MAHJONG_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
    check_cxx_source_compiles([[
        #include <cstddef>
        #include <cstdint>
        extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
    ]] MAHJONG_HAVE_LIBFUZZER)
    unset(CMAKE_REQUIRED_FLAGS)
    if(MAHJONG_HAVE_LIBFUZZER)
        set(MAHJONG_LIBFUZZER ON)
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
endif()
