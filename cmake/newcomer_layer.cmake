# SPDX-License-Identifier: GPL-2.0-or-later
# The program is built in layers, one static library per folder, each linking only the
# libraries below it. A library sees only its own headers and those of the libraries it links:
# the build gives it an include root of its own holding one link, to its folder, and linking a
# library passes that root on. An include that points up names a header that no root it sees
# holds, so the build stops there.

# Gives `target` an include root that holds `folder` alone.
function(newcomer_include_root target folder scope)
    set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
endfunction()

# The sources of `folder` for the system the program is built for: its *.cpp files, less those
# written for another system. Where a service is the operating system's, each system has a file
# of its own beside the others: `NAME_posix.cpp` (Linux and the like) or `NAME_windows.cpp`. The
# browser build takes the POSIX files, but where one calls what a page lacks (dlopen), a
# `NAME_browser.cpp` beside it stands in for it there.
function(newcomer_system_sources out folder)
    file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "_(posix|browser)\\.cpp$")
    elseif(EMSCRIPTEN)
        list(FILTER sources EXCLUDE REGEX "_windows\\.cpp$")
        foreach(source IN LISTS sources)
            if(source MATCHES "^(.*)_browser\\.cpp$")
                list(REMOVE_ITEM sources "${CMAKE_MATCH_1}_posix.cpp")
            endif()
        endforeach()
    else()
        list(FILTER sources EXCLUDE REGEX "_(windows|browser)\\.cpp$")
    endif()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

#   newcomer_layer(<target> <folder> [LINKS <libraries below>...] [PRIVATE_LINKS <...>])
#
# The sources are the folder's *.cpp files for this system (newcomer_system_sources).
# PRIVATE_LINKS are for what only the sources use (SDL, say), so the layers above do not see its
# headers.
function(newcomer_layer target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LINKS;PRIVATE_LINKS")
    newcomer_system_sources(sources ${folder})
    add_library(${target} STATIC ${sources})
    newcomer_include_root(${target} ${folder} PUBLIC)
    target_link_libraries(${target} PUBLIC newcomer_flags ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
    set_property(GLOBAL APPEND PROPERTY NEWCOMER_LAYERS ${target})
endfunction()
