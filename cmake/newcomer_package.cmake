# SPDX-License-Identifier: GPL-2.0-or-later
# How the game is installed, and the Debian package CPack makes of it.
#
#   games/newcomer                      a link to the program, for the desktop entry and the shell
#   lib/games/newcomer/                 the program and its two text files, which it finds beside
#                                       itself whatever folder it is started from
#   share/applications/newcomer.desktop the desktop entry; its StartupWMClass is the window's class
#   share/metainfo/<id>.metainfo.xml    the software centre's description (AppStream)
#   share/pixmaps/newcomer.xpm          the window's icon
#   share/icons/hicolor/NxN/apps/newcomer.png
#                                       the same icon at today's sizes (48 to 512 pixels), drawn
#                                       by tools/make_icons.py as the browser page's are
#   share/man/man6/newcomer.6.gz        the manual page
#   share/doc/newcomer/                 copyright (machine-readable) and changelog.gz
#
# The sources of all but the program are in tools/packaging/.

set(NEWCOMER_PACKAGING ${PROJECT_SOURCE_DIR}/tools/packaging)
set(NEWCOMER_METAINFO example.c_seed_a5ba2bf0.newcomer.metainfo.xml)
set(NEWCOMER_HOME lib/games/newcomer)

install(TARGETS newcomer RUNTIME DESTINATION ${NEWCOMER_HOME})
# A stripped install (the package's) also drops the compiler's notes, as Debian's dh_strip does.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${NEWCOMER_HOME}/newcomer\"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
install(FILES ${NEWCOMER_DATA_FILES} DESTINATION ${NEWCOMER_HOME})
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/games-link)
file(CREATE_LINK ../${NEWCOMER_HOME}/newcomer ${PROJECT_BINARY_DIR}/games-link/newcomer SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/games-link/newcomer DESTINATION games)

add_executable(newcomer_icon_xpm ${PROJECT_SOURCE_DIR}/tools/icon_xpm.cpp)
target_link_libraries(newcomer_icon_xpm PRIVATE newcomer_window)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/newcomer.xpm
                   COMMAND newcomer_icon_xpm ${PROJECT_BINARY_DIR}/newcomer.xpm
                   DEPENDS newcomer_icon_xpm)

# The manual page and the changelog go compressed, without a time stamp.
set(_compressed)
foreach(_file newcomer.6 changelog)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${_file}.gz
                       COMMAND gzip -9nc ${NEWCOMER_PACKAGING}/${_file} > ${_file}.gz
                       DEPENDS ${NEWCOMER_PACKAGING}/${_file}
                       WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
    list(APPEND _compressed ${PROJECT_BINARY_DIR}/${_file}.gz)
endforeach()
# The icons of today's sizes, for the desktop entry and the software centre (hicolor theme).
set(NEWCOMER_DESKTOP_ICON_SIZES 48 64 128 256 512)
set(_icons)
foreach(_size IN LISTS NEWCOMER_DESKTOP_ICON_SIZES)
    list(APPEND _icons ${PROJECT_BINARY_DIR}/icons/newcomer-${_size}.png)
endforeach()
add_custom_command(OUTPUT ${_icons}
                   COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_icons.py
                           ${PROJECT_BINARY_DIR}/icons ${NEWCOMER_DESKTOP_ICON_SIZES}
                   DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_icons.py
                           ${PROJECT_SOURCE_DIR}/console/window/window_icon.cpp
                           ${PROJECT_SOURCE_DIR}/console/text_screen/text_colours.h)
add_custom_target(newcomer_install_files ALL DEPENDS ${PROJECT_BINARY_DIR}/newcomer.xpm
                                                     ${_compressed} ${_icons})

install(FILES ${PROJECT_BINARY_DIR}/newcomer.xpm DESTINATION share/pixmaps)
foreach(_size IN LISTS NEWCOMER_DESKTOP_ICON_SIZES)
    install(FILES ${PROJECT_BINARY_DIR}/icons/newcomer-${_size}.png
            DESTINATION share/icons/hicolor/${_size}x${_size}/apps RENAME newcomer.png)
endforeach()
install(FILES ${NEWCOMER_PACKAGING}/newcomer.desktop DESTINATION share/applications)
install(FILES ${NEWCOMER_PACKAGING}/${NEWCOMER_METAINFO} DESTINATION share/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/newcomer.6.gz DESTINATION share/man/man6)
install(FILES ${NEWCOMER_PACKAGING}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION share/doc/newcomer)

# The package: its summary is the first line of description.txt, the rest its description.
file(READ ${NEWCOMER_PACKAGING}/description.txt _description)
string(FIND "${_description}" "\n" _end_of_summary)
string(SUBSTRING "${_description}" 0 ${_end_of_summary} CPACK_PACKAGE_DESCRIPTION_SUMMARY)
math(EXPR _end_of_summary "${_end_of_summary} + 1")
string(SUBSTRING "${_description}" ${_end_of_summary} -1 CPACK_PACKAGE_DESCRIPTION)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${NEWCOMER_PACKAGING}/description.txt)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME newcomer)
set(CPACK_PACKAGE_CONTACT "NEWCOMER maintainers <maintainers@users.noreply.c-seed-a5ba2bf0.example>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://c-seed-a5ba2bf0.example/newcomer)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links (SDL 1.2, SDL_mixer 1.2, the C and C++ runtimes), with the
# versions their symbols need, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
