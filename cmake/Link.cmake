# Faster links: lld when the compiler can use it, and thin static libraries (the archive lists its objects
# instead of copying them, so the layers' archives are written in a moment).
include(CheckLinkerFlag)
option(MAHJONG_LLD "Link with lld when it is installed" ON)
if(MAHJONG_LLD)
    check_linker_flag(CXX -fuse-ld=lld MAHJONG_HAVE_LLD)
    if(MAHJONG_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
