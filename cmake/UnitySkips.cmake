# Sources that build alone in a unity build (see cmake/Unity.cmake), by cause: each a regular expression over
# the path from the repository's root, or from the build folder for generated sources.
# File-local names that two sources share are kept apart by the packing; these are what it cannot see.
set(MAHJONG_UNITY_SKIP
    # SDL_mixer.h defines MIX_CHANNELS, which the SDL backend's header also declares.
    engine/audio/sdl/MixerLibrary.cpp
    tests/engine/audio/sdl/MixerLibraryTest.cpp
    # A file-local name that a header of a neighbour also declares.
    game/meta/UIStoryBook.cpp
    game/meta/UIRatesDlg.cpp
    # Generated after CMake packs the batches, each with the same file-local helper.
    generated/game/views/ViewBindingCatalogPart[0-9]+\\.cpp
)
