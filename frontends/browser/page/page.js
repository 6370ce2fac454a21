// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: the settings the program's loader reads (Module), the two text
// files put into the program's file system before it starts, the keys the page handles itself,
// and the end of the program.
//
// URL parameter: omit=9.TXT or omit=9.TXT,9.STY leaves those text files out, so that the
// program's reports of a missing file can be seen.
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const omitted = new Set((params.get('omit') || '').split(',').filter(Boolean));
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');

  // What the page knows of the program, for anyone who asks (the tests do).
  const program = {state: 'loading', exitStatus: null, abort: null, log: [],
                   startedAt: null, startedAtDate: null};
  window.newcomer = program;

  function print(text) {
    program.log.push(text);
    console.log(text);
  }

  // The text files go into the program's working folder ("/"). One that cannot be fetched is
  // left out, and the program reports it as it reports a missing file.
  function fetchTextFiles() {
    for (const name of ['9.TXT', '9.STY']) {
      if (omitted.has(name)) continue;
      const dependency = 'text file ' + name;
      Module.addRunDependency(dependency);
      fetch(name, {cache: 'no-cache'})
        .then((response) => {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.arrayBuffer();
        })
        .then((bytes) => Module.FS.writeFile('/' + name, new Uint8Array(bytes)))
        .catch((error) => print('page: ' + name + ' could not be loaded: ' + error.message))
        .finally(() => Module.removeRunDependency(dependency));
    }
  }

  // Keys that would scroll the page or move the focus act only in the game.
  const gameKeys = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'PageUp',
                            'PageDown', 'Home', 'End', ' ', 'Tab', 'Backspace', 'Enter']);
  window.addEventListener('keydown', (event) => {
    if (program.state !== 'running') return;
    if (event.key === 'Enter' && event.altKey) {
      // Alt+Enter: the browser's full screen (the program finds no full-screen mode of its
      // own here, and goes on as before).
      if (!event.repeat) {
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        else document.getElementById('screen').requestFullscreen().catch(() => {});
      }
    }
    if (gameKeys.has(event.key)) event.preventDefault();
  }, true);
  document.addEventListener('mousedown', () => {
    if (program.state === 'running') canvas.focus();
  });

  function ended(text) {
    status.textContent = text + ' ';
    const again = document.createElement('button');
    again.textContent = 'Start again';
    again.addEventListener('click', () => location.reload());
    status.appendChild(again);
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    again.focus();
  }

  window.Module = {
    canvas: canvas,
    print: print,
    printErr: print,
    preRun: [fetchTextFiles],
    onRuntimeInitialized: () => {
      program.state = 'running';
      program.startedAt = performance.now();
      program.startedAtDate = Date.now();
      status.textContent = '';
      canvas.focus();
    },
    onExit: (code) => {
      program.state = 'ended';
      program.exitStatus = code;
      ended('The program has ended.');
    },
    onAbort: (what) => {
      program.state = 'failed';
      program.abort = String(what);
      ended('The program stopped on a fault.');
    },
  };
})();
