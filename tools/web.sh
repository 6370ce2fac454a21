#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The game in a browser: the same sources compiled to WebAssembly with Emscripten into a static
# site (build/web: index.html, the page's scripts and style, its web app manifest, service worker
# and icons, newcomer.js, newcomer.wasm, 9.TXT, 9.STY).
#
#   tools/web.sh [serve [--all] [PORT]]
#                                 builds the site and serves it on 127.0.0.1 (port 8000, or
#                                 the one given), printing the address; Ctrl+C stops it. With
#                                 --all it listens on every address of the machine, so that a
#                                 phone on the same network can open it, and says so
#   tools/web.sh build            builds the site and exits
#   tools/web.sh test [FOLDER]    builds the site, then the browser tests in the desktop build
#                                 FOLDER (default build/dev), and runs them in headless Chromium,
#                                 and the page read by Orca in Chromium and Firefox
#
# Each installs the Debian packages that are missing first, as the other commands do. Any
# static server will do instead of Python's: the page needs no special headers.
set -euo pipefail
cd "$(dirname "$0")/.."
command=${1:-serve}
site=$PWD/build/web
jobs=$(nproc)
((jobs > 4)) && jobs=4

# The browser build's packages; the tests need everything the desktop tests need as well.
if [[ $command == test ]]; then
    tools/install-packages.sh all >&2
else
    tools/install-packages.sh web >&2
fi

build_site() {
    # Debian's Emscripten runs its JavaScript tools with the system's node, which must find
    # Debian's node modules (acorn) there.
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release -DNEWCOMER_WERROR=ON \
        -DNEWCOMER_SITE_DIR="$site" >/dev/null
    cmake --build build/web-build -j"$jobs" >&2
    echo "The site is in $site ($(du -cb "$site"/* | tail -1 | cut -f1) bytes)" >&2
}

case $command in
    build)
        build_site
        ;;
    serve)
        shift
        bind=127.0.0.1
        if [[ ${1:-} == --all ]]; then
            bind=0.0.0.0
            shift
        fi
        port=${1:-8000}
        build_site
        if [[ $bind == 0.0.0.0 ]]; then
            echo "Serving the game on every address of this machine, port $port (Ctrl+C stops):"
            # Python's server listens on IPv4 here: the machine's IPv4 addresses.
            for address in $(hostname -I 2>/dev/null) 127.0.0.1; do
                [[ $address == *:* ]] || echo "  http://$address:$port/"
            done
            echo "Anyone who can reach this machine can open it. Over plain http from another"
            echo "machine the browser keeps nothing for play offline and offers no install:"
            echo "that needs https (or this machine's own http://127.0.0.1)."
        else
            echo "Serving the game at http://127.0.0.1:$port/ (Ctrl+C stops;" \
                "serve --all to open it from a phone on the same network)"
        fi
        exec python3 -m http.server "$port" --bind "$bind" --directory "$site"
        ;;
    test)
        build_site
        folder=${2:-build/dev}
        (cd tests/browser && npm ci --no-audit --no-fund --loglevel=error)
        cmake -S . -B "$folder" -DNEWCOMER_WERROR=ON -DNEWCOMER_BROWSER_TESTS=ON \
            -DNEWCOMER_BROWSER_SITE="$site" >/dev/null
        cmake --build "$folder" -j"$jobs" --target browser_tests screen_reader_tests >&2
        # The tests mostly wait for the page (a whole game takes a quarter of a processor):
        # twice as many at once as there are processors, six at most (the three whole games
        # and three shards of the others). Orca reading the page (the screen_reader label) is
        # among them.
        tests_at_once=$((2 * $(nproc)))
        ((tests_at_once > 6)) && tests_at_once=6
        ctest --test-dir "$folder" -L browser --output-on-failure -j"$tests_at_once"
        ;;
    *)
        echo "usage: $0 [serve [--all] [PORT] | build | test [FOLDER]]" >&2
        exit 2
        ;;
esac
