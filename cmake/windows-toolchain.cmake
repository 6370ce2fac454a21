# SPDX-License-Identifier: GPL-2.0-or-later
# Cross-building the Windows program (64-bit) on Debian with mingw-w64 (tools/windows.sh):
#   cmake -S . -B build/windows/game --toolchain cmake/windows-toolchain.cmake \
#         -DNEWCOMER_SDL_PREFIX=<where SDL 1.2 and SDL_mixer 1.2 were cross-built to>
# The posix flavour of the compiler: the win32 one has no std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers come from the cross toolchain and the SDL prefix only, never from the
# build machine; its programs (Python, zip) are the build machine's.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${NEWCOMER_SDL_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The prefix is passed on to the compiler checks CMake makes with this file.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NEWCOMER_SDL_PREFIX)
