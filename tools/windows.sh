#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The game for Windows (64-bit), cross-built here with Debian's mingw-w64 against SDL 1.2 and
# SDL_mixer 1.2 cross-built from Debian's own source packages, and played under Wine.
#
#   tools/windows.sh [build]       builds build/windows/newcomer-VERSION-win64.zip (one folder:
#                                  newcomer.exe, its text files, SDL's DLLs, the texts) and
#                                  build/windows/newcomer-VERSION-setup.exe (an NSIS installer)
#   tools/windows.sh test [FOLDER] builds them, then the tests in the Linux build FOLDER (default
#                                  build/dev), and plays the Windows program with them under Wine
#                                  in a virtual display: the whole-program tests and the tests of
#                                  what only Windows has (the installer among them)
#
# As root, like the other tools: installs the Debian packages that are missing first. The two
# source packages come through apt from the archive the machine already uses, with a source
# list of this build's own (build/windows/apt), which leaves the machine's lists alone; apt
# checks them against the archive's signed index. SDL is cross-built once into
# build/windows/sdl-prefix, and again only when its source packages change.
set -euo pipefail
cd "$(dirname "$0")/.."
command=${1:-build}
root=$PWD
out=$root/build/windows
jobs=$(nproc)
((jobs > 8)) && jobs=8

case $command in
    build | test) ;;
    *)
        echo "usage: $0 [build | test [FOLDER]]" >&2
        exit 2
        ;;
esac

if [[ $command == test ]]; then
    tools/install-packages.sh all >&2
else
    tools/install-packages.sh windows >&2
fi

host=x86_64-w64-mingw32
export CC=$host-gcc-posix CXX=$host-g++-posix
version=$(sed -n 's/^project(newcomer VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
prefix=$out/sdl-prefix

# --- The source packages, through apt, into build/windows/src ---
fetch_sources() {
    local apt=$out/apt
    mkdir -p "$apt/lists/partial" "$out/src"
    # The archive and keyring of the machine's own Debian list, for source packages.
    local uri suite keyring
    uri=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
    keyring=$(sed -n 's/^Signed-By: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
        head -1)
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    [[ -n $uri ]] || uri=$(grep -m1 -o 'https\?://[^ ]*' /etc/apt/sources.list)
    [[ -n $keyring ]] || keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
        "$uri" "$suite" "$keyring" >"$apt/newcomer-sources.sources"
    local options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt"
        -o Dir::State::Lists="$apt/lists")
    if [[ ! -s $apt/lists/updated ]]; then
        apt-get "${options[@]}" update >&2
        date >"$apt/lists/updated"
    fi
    (cd "$out/src" && apt-get "${options[@]}" source --download-only libsdl1.2 sdl-mixer1.2 >&2)
}

# --- SDL 1.2 and SDL_mixer 1.2, cross-built into build/windows/sdl-prefix ---
build_sdl() {
    local sdl_dsc mixer_dsc stamp
    sdl_dsc=$(ls "$out"/src/libsdl1.2_*.dsc | tail -1)
    mixer_dsc=$(ls "$out"/src/sdl-mixer1.2_*.dsc | tail -1)
    stamp="$(basename "$sdl_dsc") $(basename "$mixer_dsc") $CC"
    if [[ -f $prefix/built && $(cat "$prefix/built") == "$stamp" ]]; then
        return
    fi
    echo "Cross-building SDL 1.2 and SDL_mixer 1.2 into $prefix" >&2
    rm -rf "$prefix" "$out/src/sdl" "$out/src/mixer"
    # dpkg-source checks the files against the .dsc (whose own signature apt has checked
    # through the archive's index: the keyring of the maintainers' keys is not needed).
    dpkg-source -x "$sdl_dsc" "$out/src/sdl" >"$out/src/unpack.out" 2>&1
    dpkg-source -x "$mixer_dsc" "$out/src/mixer" >>"$out/src/unpack.out" 2>&1
    # Debian keeps sdl-config --libs to -lSDL, for Linux's sake; on Windows it must also name
    # SDL's WinMain glue, which SDL_mixer's configure test programs need.
    (cd "$out/src/sdl" && patch -R -p1 -s <debian/patches/dont_propagate_lpthread.diff)
    local common=(--host=$host --prefix="$prefix" --disable-static CFLAGS=-O2)
    (cd "$out/src/sdl" && ./configure "${common[@]}" >configure.out && make -j"$jobs" >make.out &&
        make install >/dev/null)
    # libtool's records would put SDL's WinMain glue before the C library's start-up code.
    rm -f "$prefix"/lib/*.la
    local no_music=()
    for format in cmd wave mod mod-modplug midi timidity-midi native-midi fluidsynth-midi ogg \
        flac mp3 mp3-mad-gpl; do
        no_music+=(--disable-music-"$format")
    done
    (cd "$out/src/mixer" && ./configure "${common[@]}" --with-sdl-prefix="$prefix" \
        --disable-sdltest --disable-smpegtest "${no_music[@]}" >configure.out &&
        make -j"$jobs" >make.out && make install >/dev/null)
    rm -f "$prefix"/lib/*.la
    echo "$stamp" >"$prefix/built"
}

# --- The game ---
build_game() {
    cmake -S . -B "$out/game" --toolchain cmake/windows-toolchain.cmake \
        -DNEWCOMER_SDL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DNEWCOMER_WERROR=ON \
        -DNEWCOMER_TESTS=OFF -DNEWCOMER_BENCHMARKS=OFF >/dev/null
    cmake --build "$out/game" -j"$jobs" >&2
}

# --- The zip's folder, the zip and the installer ---
package() {
    local name=newcomer-$version-win64
    local folder=$out/$name
    rm -rf "$folder" "$out/$name.zip"
    mkdir -p "$folder"
    $host-strip -o "$folder/newcomer.exe" "$out/game/newcomer.exe"
    for dll in SDL.dll SDL_mixer.dll; do
        $host-strip -o "$folder/$dll" "$prefix/bin/$dll"
    done
    cp data/9.TXT data/9.STY "$folder/"
    # Text files with Windows' line ends, for Notepad of old.
    local sdl_version mixer_version
    sdl_version=$(basename "$(ls "$out"/src/libsdl1.2_*.dsc | tail -1)" .dsc | cut -d_ -f2)
    mixer_version=$(basename "$(ls "$out"/src/sdl-mixer1.2_*.dsc | tail -1)" .dsc | cut -d_ -f2)
    sed "s/@VERSION@/$version/" tools/windows/README.txt | sed 's/$/\r/' >"$folder/README.txt"
    sed -e "s/@SDL_VERSION@/$sdl_version/" -e "s/@SDL_MIXER_VERSION@/$mixer_version/" \
        tools/windows/third-party.txt | sed 's/$/\r/' >"$folder/THIRD-PARTY.txt"
    sed 's/$/\r/' LICENSE >"$folder/LICENSE.txt"
    sed 's/$/\r/' CREDITS >"$folder/CREDITS.txt"
    sed 's/$/\r/' "$out/src/sdl/COPYING" >"$folder/SDL-COPYING.txt"
    sed 's/$/\r/' "$out/src/mixer/COPYING" >"$folder/SDL_mixer-COPYING.txt"
    sed 's/$/\r/' /usr/share/doc/mingw-w64-common/copyright >"$folder/MINGW-W64.txt"
    # The same bytes for the same sources: fixed times, no extra fields.
    find "$folder" -exec touch -d "@$(git log -1 --format=%ct 2>/dev/null || echo 0)" {} +
    (cd "$out" && rm -f "$name.zip" && zip -q -X -9 -r "$name.zip" "$name")
    local size_kb
    size_kb=$(du -sk "$folder" | cut -f1)
    makensis -V2 -DVERSION="$version" -DPROGRAM_FOLDER="$folder" \
        -DICON="$out/game/frontends/windows/newcomer.ico" -DSIZE_KB="$size_kb" \
        -DOUTPUT="$out/newcomer-$version-setup.exe" tools/windows/installer.nsi >&2
    echo "Built $out/$name.zip ($(stat -c %s "$out/$name.zip") bytes) and" \
        "$out/newcomer-$version-setup.exe ($(stat -c %s "$out/newcomer-$version-setup.exe") bytes)" >&2
}

fetch_sources
build_sdl
build_game
package

if [[ $command == test ]]; then
    folder=${2:-build/dev}
    cmake -S . -B "$folder" -DNEWCOMER_WERROR=ON -DNEWCOMER_WINDOWS_TESTS=ON >/dev/null
    cmake --build "$folder" -j"$jobs" --target player_tests windows_tests >&2
    tools/windows-tests.sh "$folder" "$out/newcomer-$version-win64" \
        "$out/newcomer-$version-setup.exe" "$out/game/newcomer_file_errors_probe.exe"
fi
