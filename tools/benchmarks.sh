#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs every benchmark of the project and prints one table (Markdown) with the machine it ran on:
#   - the processor the program takes while it waits for a key, in its window (tools/idle_cpu.sh),
#     at its own size and at twice it;
#   - every Google Benchmark of tools/bench (frames against memcpy of pictures of their sizes,
#     the frames and allocations after a resize, the theme against memcpy, the text screen, the
#     files, the key wait, the game's restart and a thousand-game soak, the narration's cost and
#     delay);
#   - the program in a terminal (--terminal) on a pseudo-terminal of its own, 80 x 25
#     (tools/terminal_bench.py): bytes for a highlight move and a whole redraw, the processor at
#     the main menu, the delay from Escape to the quit prompt's last byte;
#   - the time from the start of the process to the first picture of the title screen;
#   - the time from an arrow key to the picture of the highlight moved, in the window;
#   - the peak resident memory of the program through a won game, read while the win's theme
#     plays (the theme is the last and biggest thing the game allocates);
#   - the browser build (tools/web.sh): the site's size, page load to the first picture of the
#     title screen online and offline (served by the service worker), a tap on a phone's page to
#     the option chosen, and the processor the page takes at a menu, in headless Chromium; and
#     the page read by Orca at its defaults in Chromium and Firefox (the screen reader tests'
#     desktop): the load to Orca's first words, a key to the highlight said.
# Usage: tools/benchmarks.sh [build folder, default build/bench]
# The folder is configured and built as a release build (RelWithDebInfo) first.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh >&2
build=${1:-build/bench}
title_runs=5
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEWCOMER_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target newcomer newcomer_bench player_tests >/dev/null

echo "Idle processor..." >&2
tools/idle_cpu.sh "$build/newcomer" 10 >"$results/idle.txt"
tools/idle_cpu.sh "$build/newcomer" 10 --scale 2 >"$results/idle_scaled.txt"

echo "The terminal..." >&2
tools/terminal_bench.py "$build/newcomer" 20 10 xterm-256color >"$results/terminal.json"
tools/terminal_bench.py "$build/newcomer" 20 10 linux >"$results/terminal_linux.json"

echo "Google Benchmarks..." >&2
bench="$build/tools/bench/newcomer_bench"
# SDL's dummy audio, as the tests have it: on a machine without an audio device the scripted win
# of the narration's benchmark does not come to the game-over menu, which it waits for forever.
export SDL_AUDIODRIVER=dummy
# The soak alone in its process, so that its resident memory is the game's only.
"$bench" --benchmark_filter='ThousandGames' --benchmark_format=json >"$results/soak.json" 2>/dev/null
"$bench" --benchmark_filter='-ThousandGames' --benchmark_format=json >"$results/bench.json" 2>/dev/null

echo "Start to the title screen, $title_runs times..." >&2
"$build/tests/player_tests" --gtest_filter='StartTime.TitleScreenFollowsTheStart' \
    --gtest_repeat="$title_runs" >"$results/title.txt"

echo "An arrow key to the picture..." >&2
"$build/tests/player_tests" --gtest_filter='KeyResponse.*' >"$results/key.txt"

echo "Peak memory through a won game..." >&2
"$build/tests/player_tests" --gtest_filter='Program/WaysOut.EndWithStatusZero/CloseWhileThemeHolds' \
    >"$results/peak.txt"

echo "The browser build: the site, page loads, the processor at a menu..." >&2
tools/web.sh build >/dev/null 2>&1
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error >&2)
cmake -S . -B "$build" -DNEWCOMER_BROWSER_TESTS=ON -DNEWCOMER_BROWSER_SITE="$PWD/build/web" >/dev/null
cmake --build "$build" -j"$(nproc)" --target newcomer_browser_bench newcomer_screen_reader_bench \
    >/dev/null
"$build/tests/browser/newcomer_browser_bench" 5 10 >"$results/browser.json"
echo "The page read by Orca, in Chromium and Firefox..." >&2
"$build/tests/screen_reader/newcomer_screen_reader_bench" 5 10 >"$results/screen_reader.json"
for f in build/web/*; do
    printf '%s %s %s\n' "$(basename "$f")" "$(stat -c %s "$f")" "$(gzip -9 -c "$f" | wc -c)"
done >"$results/site.txt"

python3 - "$results" <<'PY'
import json, os, re, statistics, sys

results = sys.argv[1]

def read(name):
    with open(os.path.join(results, name)) as f:
        return f.read()

def machine():
    cpu = "unknown processor"
    for line in open("/proc/cpuinfo"):
        if line.startswith("model name"):
            cpu = line.split(":", 1)[1].strip()
            break
    mem_kb = 0
    for line in open("/proc/meminfo"):
        if line.startswith("MemTotal:"):
            mem_kb = int(line.split()[1])
    return f"{os.cpu_count()} × {cpu}, {mem_kb / 1024 / 1024:.1f} GiB memory"

def duration(b):
    ns = b["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
    if ns >= 1e6:
        return f"{ns / 1e6:.2f} ms"
    if ns >= 1e3:
        return f"{ns / 1e3:.2f} µs"
    return f"{ns:.0f} ns"

bench = {b["name"]: b for b in json.loads(read("bench.json"))["benchmarks"]}
soak = json.loads(read("soak.json"))["benchmarks"][0]
rows = []

for name, window in (("idle.txt", "in its 640 × 400 window"),
                     ("idle_scaled.txt", "in a 1280 × 800 window (--scale 2)")):
    idle = read(name)
    program = re.search(r"newcomer waiting for a key:\s+([\d.]+)%", idle).group(1)
    yardstick = re.search(r"yardstick, zero-length sleep poll:\s+([\d.]+)%", idle).group(1)
    rows.append((f"Processor while the game waits for a key, {window} (target below 1%)",
                 f"{program}% of one core", f"zero-length-sleep poll: {yardstick}%"))

for name in ("terminal.json", "terminal_linux.json"):
    term = json.loads(read(name))
    where = f"TERM={term['term']}, a pseudo-terminal of 80 × 25"
    moves = term["highlight_move_bytes"]
    rows.append((f"Terminal: bytes written for one highlight move at the main menu ({where}; "
                 "target 200 at most)", f"{max(moves)} bytes at most",
                 f"{len(moves)} moves (Down and Up in turn), median {statistics.median(moves):.0f}"))
    redraws = term["whole_redraw_bytes"]
    rows.append((f"Terminal: bytes written for a whole redraw of the title page, the terminal "
                 f"resized ({where}; target 16 KB at most)", f"{max(redraws):,} bytes at most",
                 f"from the start to the title page: {term['start_to_title_bytes']:,} bytes"))
    rows.append((f"Terminal: processor of all the program's threads while it waits at the main "
                 f"menu ({where}; target 0.5% at most)",
                 f"{term['idle_cpu_percent']:.2f}% of one core",
                 f"bytes written meanwhile: {term['idle_output_bytes']}; the window's figure "
                 "above is the yardstick on the same machine"))
    escape = term.get("escape_to_prompt_ms")
    arrow = term["arrow_to_highlight_ms"]
    if escape:
        rows.append((f"Terminal: Escape written to the last byte of the quit prompt's frame "
                     f"({where}, {escape['rounds']} rounds; target 50 ms at most)",
                     f"median {escape['median']:.1f} ms",
                     f"min {escape['min']:.1f}, max {escape['max']:.1f} ms (curses holds a lone "
                     f"Escape 25 ms); an arrow to the moved highlight: median "
                     f"{arrow['median']:.1f}, max {arrow['max']:.1f} ms"))

def against(name, label, yard, yard_label):
    if name in bench and yard in bench:
        ratio = bench[name]["real_time"] / bench[yard]["real_time"]
        share = f"{ratio:.1f} × the copy" if ratio >= 0.5 else f"1/{1 / ratio:.0f} of the copy"
        rows.append((label, duration(bench[name]),
                     f"{yard_label}: {duration(bench[yard])} ({share})"))

copy_1x = "BM_MemcpyPicture/w:640/h:400"
against("BM_FullRedraw", "Full frame: the 40 × 25 play screen drawn into 640 × 400 pixels "
        "(target at most 2 × the copy)", copy_1x, "memcpy of the 640 × 400 picture")
for w, h, aspect, label in ((1920, 1200, 0, "3 × (1920 × 1200) (target at most 2 × the copy)"),
                            (1280, 960, 1, "4:3 at 2 × (1280 × 960) (target at most 2 × the copy)"),
                            (1920, 1080, 0, "a 1920 × 1080 window (1728 × 1080, 2.7 ×)")):
    against(f"BM_FullFrameScaled/w:{w}/h:{h}/aspect:{aspect}", f"Full frame scaled to {label}",
            f"BM_MemcpyPicture/w:{w}/h:{h}", f"memcpy of a {w} × {h} picture")
against("BM_IdleFrame", "Idle frame: nothing changed", copy_1x,
        "memcpy of the 640 × 400 picture")
against("BM_OneCellChanged", "Frame with one cell changed", copy_1x,
        "memcpy of the 640 × 400 picture")
resized = bench.get("BM_FramesAfterResize/w:1920/h:1080")
if resized:
    rows.append(("Frame with one cell changed in a window resized to 1920 × 1080 (the renderer, "
                 "SDL's dummy driver)", duration(resized),
                 f"allocations per frame: {resized['allocations_per_frame']:.0f} "
                 f"(the resize itself: {resized['allocations_of_the_resize']:.0f})"))
against("BM_RenderTheme", "The theme tune rendered (525,705 frames, 2.1 MB)",
        "BM_CopyThemeBytes", "memcpy of its 2.1 MB")

titles = [float(m) for m in re.findall(r"title screen ([\d.]+) ms after the start", read("title.txt"))]
if titles:
    rows.append(("Process start to the first picture of the title screen "
                 f"({len(titles)} runs; includes the wait for the clock's next second)",
                 f"median {statistics.median(titles):.0f} ms",
                 f"min {min(titles):.0f} ms, max {max(titles):.0f} ms"))
key = re.search(r"key to picture: median ([\d.]+) ms, max ([\d.]+) ms; after (\d+) ms at rest: "
                r"median ([\d.]+) ms, max ([\d.]+) ms \((\d+) moves each\)", read("key.txt"))
if key:
    rows.append((f"An arrow key at the main menu to the first picture of the highlight moved, in the "
                 f"window ({key.group(6)} moves)",
                 f"median {float(key.group(1)):.1f} ms",
                 f"max {float(key.group(2)):.1f} ms; after {key.group(3)} ms at rest: median "
                 f"{float(key.group(4)):.1f}, max {float(key.group(5)):.1f} ms"))
peak = re.search(r"CloseWhileThemeHolds: .* peak resident memory (\d+) kB", read("peak.txt"))
if peak:
    rows.append(("Peak resident memory through a won game (VmHWM while the win's theme plays)",
                 f"{int(peak.group(1)) / 1024:.1f} MiB", ""))
rows.append(("A thousand games lost and restarted in a row, without a window",
             duration(soak),
             f"RSS after game 10 / 100 / 1000: {soak['rss_kb_10']:.0f} / "
             f"{soak['rss_kb_100']:.0f} / {soak['rss_kb_1000']:.0f} kB; "
             f"stack spread {soak['stack_spread_bytes']:.0f} bytes"))

sizes = {name: (int(raw), int(packed))
         for name, raw, packed in (line.split() for line in read("site.txt").splitlines())}
raw_total = sum(raw for raw, _ in sizes.values())
packed_total = sum(packed for _, packed in sizes.values())
rows.append(("Browser site: all its files (target 1.5 MB at most)", f"{raw_total:,} bytes",
             f"gzip -9: {packed_total:,} bytes; newcomer.wasm {sizes['newcomer.wasm'][0]:,}, "
             f"newcomer.js {sizes['newcomer.js'][0]:,}"))
page = json.loads(read("browser.json"))
rows.append((f"Page load to the first picture of the title screen ({page['loads']} loads, fresh "
             "browser; target 1.5 s at most besides the wait for the clock's next second)",
             f"median {page['title_without_alignment_ms']['median']:.0f} ms besides the wait",
             f"with the wait: median {page['title_ms']['median']:.0f} ms (the wait "
             f"{page['alignment_ms']['median']:.0f} ms); besides it: min "
             f"{page['title_without_alignment_ms']['min']:.0f}, max "
             f"{page['title_without_alignment_ms']['max']:.0f} ms"))
rows.append((f"Page load to the first picture of the title screen with the server stopped, the site "
             f"as its service worker kept it after one visit ({page['loads']} loads, one browser; "
             "target 1.5 s at most besides the wait for the clock's next second)",
             f"median {page['offline_title_without_alignment_ms']['median']:.0f} ms besides the wait",
             f"with the wait: median {page['offline_title_ms']['median']:.0f} ms (the wait "
             f"{page['offline_alignment_ms']['median']:.0f} ms); besides it: min "
             f"{page['offline_title_without_alignment_ms']['min']:.0f}, max "
             f"{page['offline_title_without_alignment_ms']['max']:.0f} ms"))
for key, what in (("tap_three_rows", "three rows below the highlight (GO WEST at the "
                   "INTERSECTION: the shorter way is one move up, round the end)"),
                  ("tap_two_rows", "two rows below the highlight (GO EAST there: two moves)")):
    tap = page[key]
    rows.append((f"A tap on a phone's page to the option chosen, {what}; {tap['taps']} taps, "
                 "target 300 ms at most",
                 f"median {tap['chosen_ms']['median']:.0f} ms to Enter "
                 f"({tap['moves']} move(s) first)",
                 f"max {tap['chosen_ms']['max']:.0f} ms; to the game's next wait: median "
                 f"{tap['answered_ms']['median']:.0f}, max {tap['answered_ms']['max']:.0f} ms"))
above = page["menu_percent"] - page["idle_page_percent"]
rows.append(("Processor of all Chromium's processes while the page waits in the main menu "
             f"({page['seconds']} s; target 2% at most above the idle page)",
             f"{page['menu_percent']:.2f}% of one core ({above:.2f} above the idle page)",
             f"the same page without the program: {page['idle_page_percent']:.2f}%"))

tellings = (("0", "told on the game thread, at the wait itself"),
            ("1", "told on the narration's own thread, as on the desktop"),
            ("2", "copied at the wait and told when the game has given way, as in the page"))
for telling, where in tellings:
    cost = bench.get(f"BM_NarrationGameThreadCpu/0/{telling}/iterations:25/real_time")
    if cost:
        rows.append(("The game thread's processor time over a whole won game, narration on against "
                     f"off ({where}; 25 games each, each key as soon as the game waits; target at "
                     "most 1.05)",
                     f"{cost['min_on_over_min_off']:.3f} × off (least of each)",
                     f"least on {cost['min_on_ms']:.2f} ms, off {cost['min_off_ms']:.2f} ms; "
                     f"medians on {cost['cpu_on_ms']:.2f} ms, off {cost['cpu_off_ms']:.2f} ms, "
                     f"of the pairs' ratios {cost['on_over_off']:.3f}"))
for pace, games in (("0", "5 won games, each key as soon as the game waits"),
                    ("100", "a won game, each key 100 ms after the game waits")):
    for telling, where in tellings:
        delay = bench.get(f"BM_NarrationLatency/{pace}/{telling}/iterations:"
                          f"{5 if pace == '0' else 1}/real_time")
        if not delay:
            continue
        own = {"1": f"; the narration's own thread: {delay['own_thread_ms']:.2f} ms per game",
               "2": f"; the telling once the game has given way: "
                    f"{delay['idle_telling_ms']:.2f} ms per game"}.get(telling, "")
        rows.append((f"The narration's share of the game thread's processor time ({games}, "
                     f"{where}; target at most 5%)", f"{100 * delay['narration_share']:.1f}%",
                     f"its time on the game thread at a wait that begins: median "
                     f"{delay['look_median_us']:.1f} µs, {delay['looks_ms_per_game']:.2f} ms per "
                     f"game{own}"))
        rows.append((f"From a wait of the game (its last cell written) to each message of it "
                     f"({games}, {where}, {delay['messages']:.0f} messages; target 100 ms at most)",
                     f"median {delay['wait_to_message_median_us']:.1f} µs",
                     f"max {delay['wait_to_message_max_us'] / 1000:.2f} ms; from each key stored "
                     f"to its first message (the game's drawing included): median "
                     f"{delay['key_to_message_median_us']:.1f} µs, max "
                     f"{delay['key_to_message_max_us'] / 1000:.2f} ms"))
for arg, label in (("0", "a move of the highlight"), ("1", "a new scene")):
    look = bench.get(f"BM_NarratorLook/{arg}/0")
    copy = bench.get(f"BM_NarratorLook/{arg}/2")
    if look:
        rows.append((f"The narration's look at a menu after {label}, told at once", duration(look),
                     f"the game thread's copy alone (told later): {duration(copy)}"
                     if copy else ""))

orca = json.loads(read("screen_reader.json"))
for browser, name in (("chromium", "Chromium"), ("firefox", "Firefox ESR")):
    figures = orca.get(browser)
    if not figures:
        continue
    first, title = figures["load_to_first_speech_ms"], figures["load_to_title_ms"]
    rows.append((f"Orca 43 at its defaults, the page in {name}: from the load (the browser "
                 f"started on it, then F5; {first['n']} loads) to Orca's first word of it and "
                 "to the title screen said, where the first key reaches the game with no "
                 "command of Orca's (target 2 s at most)",
                 f"median {first['median']:.0f} ms to the first word",
                 f"max {first['max']:.0f} ms; to the title screen: median "
                 f"{title['median']:.0f}, max {title['max']:.0f} ms"))
    move = figures["key_to_highlight_ms"]
    rows.append((f"Orca 43 at its defaults, the page in {name}: from a key (Down or Up, as a "
                 f"keyboard sends it; {move['n']} moves) to the first word of the highlight "
                 "said (target 100 ms at most)",
                 f"median {move['median']:.0f} ms", f"max {move['max']:.0f} ms"))

shown = {"BM_FullRedraw", "BM_IdleFrame", "BM_OneCellChanged", "BM_RenderTheme",
         "BM_CopyThemeBytes", "BM_NarratorLook/0/0", "BM_NarratorLook/1/0",
         "BM_NarratorLook/0/2", "BM_NarratorLook/1/2"}
for name, b in bench.items():
    if name in shown or name.startswith(("BM_MemcpyPicture", "BM_FullFrameScaled",
                                         "BM_FramesAfterResize", "BM_NarrationGameThreadCpu",
                                         "BM_NarrationLatency")):
        continue
    extra = []
    for key in ("cpu_share", "cpu_percent"):
        if key in b:
            share = b[key] * (100 if key == "cpu_share" else 1)
            extra.append(f"{share:.2f}% of one core")
    if "bytes_per_second" in b:
        extra.append(f"{b['bytes_per_second'] / 1e6:.0f} MB/s")
    rows.append((name, duration(b), ", ".join(extra)))

print(f"Machine: {machine()}")
print()
print("| Benchmark | Result | Yardstick / figures |")
print("|---|---|---|")
for row in rows:
    print("| " + " | ".join(row) + " |")
PY
