#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing (only that step needs root: run as a user, tools/install-packages.sh
# says how), builds the game and starts it, passing on its own arguments:
#   tools/play.sh [OPTION]... (the program's options: tools/play.sh --scale 2, --help for them)
# The program it builds is build/release/newcomer, which can be started again directly.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh play
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DNEWCOMER_TESTS=OFF -DNEWCOMER_BENCHMARKS=OFF
cmake --build build/release -j"$(nproc)" --target newcomer
exec build/release/newcomer "$@"
