# SPDX-License-Identifier: GPL-2.0-or-later
# Writes the site's service worker (page/sw.js.in) with the build's identity and its files, each
# with the SHA-256 of its bytes. Run by the browser build after the site's files are made:
#
#   cmake -DSITE=<folder> -DTEMPLATE=<sw.js.in> -DFILES=<name;name;...> -P newcomer_service_worker.cmake
#
# The identity is a digest of every file's digest: any change to any file of the site makes a
# new build, and the same files always make the same one.
set(_entries "")
set(_all "")
foreach(_file IN LISTS FILES)
    file(SHA256 ${SITE}/${_file} _digest)
    string(APPEND _entries "  ['${_file}', '${_digest}'],\n")
    string(APPEND _all "${_file} ${_digest}\n")
endforeach()
string(SHA256 _build "${_all}")
string(SUBSTRING ${_build} 0 16 NEWCOMER_BUILD_ID)
string(REGEX REPLACE ",\n$" "" NEWCOMER_BUILD_FILES "${_entries}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
