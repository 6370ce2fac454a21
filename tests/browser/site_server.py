# SPDX-License-Identifier: GPL-2.0-or-later
"""Serves a folder as `python3 -m http.server` does (the same handler, no special headers), and
fails the paths it is told to, so that the tests can see what the page does when a file cannot
be fetched.

    python3 site_server.py FOLDER

It prints "port N" once it listens on 127.0.0.1. Each line on standard input is a JSON object
that replaces the failing paths, {"/newcomer.wasm": "503"}, and is answered "failing N" once in
force. A failing path is answered with that HTTP status ("404", "503"), with the connection
closed and no answer ("drop"), or never ("hang": the request is held until the server ends).
The server ends when its standard input closes, so it never outlives the driver that started it.
"""

import functools
import http.server
import json
import socket
import sys
import threading
import urllib.parse

failing = {}  # path -> how it fails; replaced whole, never changed in place
never = threading.Event()  # what a held request waits for: nothing sets it


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        how = failing.get(urllib.parse.urlsplit(self.path).path)
        if how is None:
            return super().send_head()
        if how == "drop":
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
        elif how == "hang":
            never.wait()
        else:
            self.send_error(int(how))
        return None


def read_commands(server):
    global failing
    for line in sys.stdin:
        if line.strip():
            failing = dict(json.loads(line))
            print("failing", len(failing), flush=True)
    server.shutdown()


def main():
    folder = sys.argv[1]
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    print("port", server.server_address[1], flush=True)
    threading.Thread(target=read_commands, args=(server,), daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
