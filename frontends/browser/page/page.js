// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program: the settings the program's loader reads (Module), its start
// (start_up.js: the program and the text files fetched, what fails told), the keys the page
// handles itself, and the end of the program.
//
// URL parameters:
//   omit=9.TXT or omit=9.TXT,9.STY  leaves those text files out, so that the program's reports
//                                   of a missing file can be seen
//   wait=SECONDS                    how long the start may take before the page says it has
//                                   not started (30 by default)
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const omitted = new Set((params.get('omit') || '').split(',').filter(Boolean));
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');

  // What the page knows of the program, for anyone who asks (the tests do).
  const program = {state: 'loading', exitStatus: null, abort: null, startFailure: null, log: [],
                   startedAt: null, startedAtDate: null};
  window.newcomer = program;

  function print(text) {
    program.log.push(text);
    console.log(text);
  }

  // Seconds from 1 to an hour; 30 otherwise.
  function waitSeconds() {
    const seconds = Number(params.get('wait'));
    return Number.isInteger(seconds) && seconds >= 1 && seconds <= 3600 ? seconds : 30;
  }

  // The line under the picture says `text` and offers a button that does `action`, focused so
  // that Enter or Space presses it. An alert is read out at once by screen readers.
  function offer(text, label, action, alert) {
    const message = document.createElement('span');
    if (alert) message.setAttribute('role', 'alert');
    message.textContent = text + ' ';
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', action);
    status.replaceChildren(message, button);
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    button.focus();
  }

  const startUp = window.newcomerStartUp({
    omitted: omitted,
    waitSeconds: waitSeconds(),
    print: print,
    failed: (text) => {
      program.state = 'start-failed';
      program.startFailure = text;
      offer('The game could not start: ' + text + '.', 'Try again', () => startUp.retry(), true);
    },
    overdue: (text) => offer(text + '.', 'Try again', () => startUp.retry(), true),
  });

  // Keys that would scroll the page act only in the game. Tab goes to the game and moves the
  // focus as well (the game does nothing with it), so the focus can always leave the page.
  const gameKeys = new Set(['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'PageUp',
                            'PageDown', 'Home', 'End', ' ', 'Backspace', 'Enter']);
  // The game's keys go to it from anywhere in the page (the SDL layer listens on the document);
  // where the focus is on the page's own speech setting, Space is that checkbox's.
  const speak = document.getElementById('speak');
  const ownKeys = (event) => event.target === speak && event.key === ' ';
  for (const type of ['keydown', 'keypress', 'keyup']) {
    window.addEventListener(type, (event) => {
      if (ownKeys(event)) event.stopPropagation();
    }, true);
  }
  window.addEventListener('keydown', (event) => {
    if (program.state !== 'running' || ownKeys(event)) return;
    // The SDL layer keeps Tab from moving the focus; the page lets it.
    if (event.key === 'Tab') Object.defineProperty(event, 'preventDefault', {value: () => {}});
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
  // The focus the game's keys start from: the menu's listbox, where a screen reader says each
  // move of the highlight (narration.js); it shows nothing. It has the focus before the page has
  // loaded: a screen reader that finds a listbox focused as a page loads stays in its focus
  // mode, where the arrow keys go to the page, instead of reading the whole page out.
  const menu = document.getElementById('menu');
  menu.focus();
  document.addEventListener('mousedown', (event) => {
    if (program.state === 'running' && event.target !== speak && event.target !== speak.parentNode)
      menu.focus();
  });

  window.Module = {
    canvas: canvas,
    print: print,
    printErr: print,
    preRun: [startUp.textFilesIntoFileSystem],
    instantiateWasm: startUp.instantiateWasm,
    onRuntimeInitialized: () => {
      startUp.started();
      program.state = 'running';
      program.startedAt = performance.now();
      program.startedAtDate = Date.now();
      status.textContent = '';
      menu.focus();
      window.newcomerOffline.keepSite();
    },
    onExit: (code) => {
      program.state = 'ended';
      program.exitStatus = code;
      // The picture's last words ("Press any key to continue") no longer hold: it is dimmed,
      // and any key or tap starts the game again (touch.js), as does the button.
      document.body.classList.add('ended');
      if (window.newcomerNarration) window.newcomerNarration.end();
      offer('The program has ended: press any key or tap to play again.', 'Start again',
            () => location.reload(), false);
    },
    onAbort: (what) => {
      program.state = 'failed';
      if (window.newcomerNarration) window.newcomerNarration.end();
      program.abort = String(what);
      document.body.classList.add('ended');
      offer('The program stopped on a fault.', 'Start again', () => location.reload(),
            false);
    },
  };
  // A new build of the site, fetched whole meanwhile, takes over before the start (offline.js).
  window.newcomerOffline.beforeStart().then(() => startUp.begin());
})();
