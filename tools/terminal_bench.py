#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The program in a terminal (--terminal), measured from the terminal's side.

The program runs on a pseudo-terminal of this script's own, 80 x 25, so that every byte it
writes to the terminal is read here and every key is a byte written here, with nothing between
(no tmux, no terminal emulator). Measured, at the main menu:
  - bytes written for one highlight move (Down, then Up: the highlight back);
  - bytes written for a whole redraw (the terminal's size changed: SIGWINCH, curses clears and
    draws every cell again), and for the start up to the settled title page;
  - processor of all the program's threads while it waits at the menu (schedstat);
  - Escape to the quit prompt: from the Escape byte written to the last byte of the frame that
    shows the prompt (output settles); the prompt is then answered N and the next round starts.

A frame's end is where the output has been quiet for `QUIET_S`; the time of its last byte is
kept, so the quiet wait does not count. Prints one JSON object.

Usage: tools/terminal_bench.py PROGRAM [rounds] [idle seconds] [TERM]
"""

import curses
import fcntl
import json
import os
import pty
import select
import signal
import statistics
import struct
import sys
import termios
import time

QUIET_S = 0.25  # the program draws every 32 ms: this much silence ends a frame
TIMEOUT_S = 20.0


def set_size(fd, lines, columns):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", lines, columns, 0, 0))


class Terminal:
    def __init__(self, program, term):
        master, slave = pty.openpty()
        set_size(slave, 25, 80)
        self.master = master
        env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            env.pop(name, None)
        env.update({"TERM": term, "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
                    "SDL_AUDIODRIVER": "dummy"})
        self.pid = os.fork()
        if self.pid == 0:
            os.setsid()
            fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
            for fd in (0, 1, 2):
                os.dup2(slave, fd)
            os.close(master)
            os.execve(program, [program, "--terminal"], env)
        os.close(slave)

    def read_frame(self, first_byte_timeout=TIMEOUT_S):
        """Bytes until the output has been quiet for QUIET_S; (bytes, time of the last byte)."""
        data = b""
        last = None
        deadline = time.monotonic() + first_byte_timeout
        while True:
            wait = QUIET_S if data else max(0.0, deadline - time.monotonic())
            ready, _, _ = select.select([self.master], [], [], wait)
            if not ready:
                return data, last
            chunk = os.read(self.master, 65536)
            last = time.monotonic()
            data += chunk

    def send(self, key):
        os.write(self.master, key)
        return time.monotonic()

    def cpu_ns(self):
        total = 0
        for task in os.listdir(f"/proc/{self.pid}/task"):
            with open(f"/proc/{self.pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        return total

    def end(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass


def main():
    program = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    idle_s = float(sys.argv[3]) if len(sys.argv) > 3 else 10.0
    term = sys.argv[4] if len(sys.argv) > 4 else "xterm-256color"
    t = Terminal(program, term)
    result = {"term": term}
    try:
        start, _ = t.read_frame()
        # The title may come in more than one burst (the clock's wait, text mode, the page).
        while b"M\x20A\x20I\x20N" not in start.replace(b"\x1b[", b""):
            more, _ = t.read_frame()
            if not more:
                break
            start += more
        result["start_to_title_bytes"] = len(start)

        # The arrows as the terminal sends them in the keypad mode the program asked for.
        curses.setupterm(term, sys.stdout.fileno() if sys.stdout.isatty() else t.master)
        down, up = curses.tigetstr("kcud1"), curses.tigetstr("kcuu1")
        moves = []
        move_ms = []
        for key in (down, up) * 10:
            sent = t.send(key)
            frame, last = t.read_frame()
            moves.append(len(frame))
            move_ms.append((last - sent) * 1000)
        result["highlight_move_bytes"] = moves
        result["arrow_to_highlight_ms"] = {
            "median": statistics.median(move_ms), "min": min(move_ms), "max": max(move_ms),
            "rounds": len(move_ms)}

        before = t.cpu_ns()
        wall = time.monotonic()
        # Nothing is sent: any output would be a fault, and is read so the pipe never fills.
        idle_out, _ = t.read_frame(first_byte_timeout=idle_s)
        result["idle_cpu_percent"] = 100.0 * (t.cpu_ns() - before) / 1e9 / (time.monotonic() - wall)
        result["idle_output_bytes"] = len(idle_out)

        redraws = []
        for size in ((25, 81), (25, 80)):
            set_size(t.master, *size)
            os.kill(t.pid, signal.SIGWINCH)
            frame, _ = t.read_frame()
            redraws.append(len(frame))
        result["whole_redraw_bytes"] = redraws

        escapes = []
        for _ in range(rounds):
            sent = t.send(b"\x1b")
            frame, last = t.read_frame()
            if b"Q U I T   ( Y" not in frame:
                result["escape_failure"] = frame.decode("utf-8", "replace")
                break
            escapes.append((last - sent) * 1000)
            t.send(b"n")
            t.read_frame()
        if escapes:
            result["escape_to_prompt_ms"] = {
                "median": statistics.median(escapes), "min": min(escapes), "max": max(escapes),
                "rounds": len(escapes)}
    finally:
        t.end()
    print(json.dumps(result))


if __name__ == "__main__":
    main()
