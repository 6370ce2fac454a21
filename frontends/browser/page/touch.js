// SPDX-License-Identifier: GPL-2.0-or-later
// The game played by touch (or the mouse), without a keyboard. What the game waits for comes
// from the narration (narration.js: the kind of wait, the menu's options, where they stand and
// which is highlighted, and the wait's number); the page turns a tap into the keys the game
// reads, and never presses a key the game is not ready for.
//
// - A tap on an option of a waiting menu chooses it: the page presses the arrow key that moves
//   the highlight towards it, the shorter way round, one press at a time, each only once the
//   narration has told that the highlight moved and the menu waits again (the menu throws away
//   keys pressed while it redraws its highlight), then Enter.
// - Where the game waits for any key (a story page, PRESS ANY KEY, the closing prompt), a tap on
//   the picture is that key, once a wait: a second tap before the game has taken the first
//   does nothing.
// - Anything else does nothing: a tap on a blank part of the screen or on a frame, while the
//   game is busy or held by its tune, while a choice is still being made, with two fingers.
// - The strip of buttons (#keys) presses Escape, Y, N, the arrows and Enter, one key a press;
//   it shows on touch screens (pointer: coarse), or with ?buttons=show (?buttons=hide hides it).
// - Once the program has ended, a tap or a key starts it again.
//
// window.newcomerTouch says what the last tap on an option did (last), for the benchmarks, and
// how many fingers have left the picture (taps), for the tests.
(function () {
  'use strict';
  const kMenu = 1, kAnyKey = 2;  // WaitKind::menu, WaitKind::any_key
  const kRows = 25;
  const kPictureWidth = 640, kPictureHeight = 400;
  const kSlop = 24;  // CSS pixels a finger may move and still tap
  const kStepTimeoutMs = 3000;  // a move the game never answers ends the choice

  const canvas = document.getElementById('canvas');
  const strip = document.getElementById('keys');
  const narration = window.newcomerNarration;
  const program = window.newcomer;

  // The keys as the browser's keyboard would give them; the SDL layer reads keyCode and, for
  // a key that types, the character of the keypress that follows.
  const keys = {
    Escape: {key: 'Escape', code: 'Escape', keyCode: 27},
    Enter: {key: 'Enter', code: 'Enter', keyCode: 13, charCode: 13},
    Yes: {key: 'y', code: 'KeyY', keyCode: 89, charCode: 121},
    No: {key: 'n', code: 'KeyN', keyCode: 78, charCode: 110},
    Up: {key: 'ArrowUp', code: 'ArrowUp', keyCode: 38},
    Down: {key: 'ArrowDown', code: 'ArrowDown', keyCode: 40},
    Left: {key: 'ArrowLeft', code: 'ArrowLeft', keyCode: 37},
    Right: {key: 'ArrowRight', code: 'ArrowRight', keyCode: 39},
    Space: {key: ' ', code: 'Space', keyCode: 32, charCode: 32},
  };

  function keyEvent(type, key, keyCode, charCode) {
    const event = new KeyboardEvent(type, {key: key.key, code: key.code, bubbles: true,
                                           cancelable: true});
    for (const [name, value] of [['keyCode', keyCode], ['which', keyCode],
                                 ['charCode', charCode]]) {
      Object.defineProperty(event, name, {value: value});
    }
    event.newcomerTouch = true;
    return event;
  }

  // Presses and releases `name` where the SDL layer listens; the program's wait wakes to it.
  function press(name) {
    const key = keys[name];
    document.dispatchEvent(keyEvent('keydown', key, key.keyCode, 0));
    if (key.charCode) document.dispatchEvent(keyEvent('keypress', key, key.charCode, key.charCode));
    document.dispatchEvent(keyEvent('keyup', key, key.keyCode, 0));
  }

  // --- Choosing an option: one move at a time ---
  // The wait a tap has answered (with Enter or any key): a second tap in it, before the game
  // has taken the key and waits again, does nothing.
  let answeredWait = -1;
  let choice = null;  // {target, options, keyWait, timer, tappedAt, moves}
  const touch = {last: null, taps: 0};
  window.newcomerTouch = touch;

  function sameOptions(a, b) {
    return a.length === b.length && a.every((label, i) => label === b[i]);
  }

  function endChoice(how) {
    if (!choice) return;
    clearTimeout(choice.timer);
    touch.last = {tappedAt: choice.tappedAt, endedAt: performance.now(), moves: choice.moves,
                  how: how, option: choice.target, wait: narration.now().wait, answeredAt: null};
    choice = null;
  }

  // The next key of the choice, for the menu as `state` tells it.
  function advance(state) {
    if (state.highlighted === choice.target) {
      answeredWait = state.wait;
      press('Enter');
      endChoice('chosen');
      return;
    }
    const count = choice.options.length;
    const down = (choice.target - state.highlighted + count) % count;
    choice.keyWait = state.wait;
    choice.moves += 1;
    clearTimeout(choice.timer);
    choice.timer = setTimeout(() => endChoice('no answer'), kStepTimeoutMs);
    press(down <= count - down ? 'Down' : 'Up');
  }

  narration.watch((state) => {
    if (touch.last && touch.last.answeredAt === null && touch.last.how === 'chosen' &&
        state.wait !== touch.last.wait) {
      touch.last.answeredAt = performance.now();
    }
    if (!choice) return;
    if (state.kind !== kMenu || !sameOptions(state.options, choice.options)) {
      endChoice('the menu went');
      return;
    }
    // Told at the wait, while the program runs: the key goes once it gives way.
    if (state.wait !== choice.keyWait) {
      setTimeout(() => {
        if (choice && narration.now().wait !== choice.keyWait) advance(narration.now());
      }, 0);
    }
  });

  // --- Taps on the picture ---
  // The picture's cell under a point of the page: {row, column} as fractions (1 at the top
  // left), or null off the picture.
  function cellAt(clientX, clientY, columns) {
    const box = canvas.getBoundingClientRect();
    const x = (clientX - box.left) / box.width * kPictureWidth;
    const y = (clientY - box.top) / box.height * kPictureHeight;
    if (x < 0 || y < 0 || x >= kPictureWidth || y >= kPictureHeight) return null;
    return {row: y / (kPictureHeight / kRows) + 1, column: x / (kPictureWidth / columns) + 1};
  }

  // The option under a point: its row, or the nearest within a quarter row of the list, across
  // its highlight bar (the option's words and a blank either side; the frame is not it).
  function optionAt(state, clientX, clientY) {
    const cell = cellAt(clientX, clientY, state.columns || 40);
    if (!cell) return 0;
    let best = 0, bestDistance = 0.75;
    state.places.forEach((place, i) => {
      const across = cell.column >= place.column && cell.column < place.column + place.width;
      const distance = Math.abs(cell.row - (place.row + 0.5));
      if (across && distance < bestDistance) {
        best = i + 1;
        bestDistance = distance;
      }
    });
    return best;
  }

  function tapped(clientX, clientY, at) {
    if (program.state === 'ended' || program.state === 'failed') {
      location.reload();
      return;
    }
    if (program.state !== 'running' || choice) return;
    const state = narration.now();
    if (state.wait === answeredWait) return;
    if (state.kind === kAnyKey) {
      if (!cellAt(clientX, clientY, 40)) return;
      answeredWait = state.wait;
      press('Space');
    } else if (state.kind === kMenu) {
      const target = optionAt(state, clientX, clientY);
      if (!target) return;
      choice = {target: target, options: state.options, keyWait: -1, timer: 0, tappedAt: at,
                moves: 0};
      advance(state);
    }
  }

  // One finger down and up near where it went down is a tap; a second finger makes none.
  const down = new Map();  // pointerId -> {x, y, spoilt}
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    for (const other of down.values()) other.spoilt = true;
    down.set(event.pointerId, {x: event.clientX, y: event.clientY, spoilt: down.size > 0});
  });
  canvas.addEventListener('pointerup', (event) => {
    touch.taps += 1;
    const start = down.get(event.pointerId);
    down.delete(event.pointerId);
    if (!start || start.spoilt) return;
    if (Math.hypot(event.clientX - start.x, event.clientY - start.y) > kSlop) return;
    tapped(event.clientX, event.clientY, event.timeStamp);
  });
  canvas.addEventListener('pointercancel', (event) => down.delete(event.pointerId));
  // A finger on the picture neither scrolls the page nor opens a menu of the browser's.
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // The player's own keys take over from a choice under way.
  window.addEventListener('keydown', (event) => {
    if (!event.newcomerTouch) endChoice('a key');
  }, true);

  // --- The strip of buttons ---
  for (const button of strip.querySelectorAll('button[data-key]')) {
    button.addEventListener('click', () => {
      endChoice('a button');
      if (program.state === 'running') press(button.dataset.key);
    });
  }
  const asked = new URLSearchParams(location.search).get('buttons');
  const coarse = window.matchMedia('(pointer: coarse)');
  function showStrip() {
    const shown = asked === 'show' || (asked !== 'hide' && coarse.matches);
    document.body.classList.toggle('with-keys', shown);
  }
  showStrip();
  coarse.addEventListener('change', showStrip);

  // --- After the end: any key starts again ---
  narration.watch((state) => {
    if (state.kind !== 'ended') return;
    const endedAt = performance.now();
    window.addEventListener('keydown', function again(event) {
      // Not the key that ended the program, still held, nor a modifier alone.
      if (event.timeStamp < endedAt || event.repeat ||
          ['Shift', 'Control', 'Alt', 'Meta', 'Tab'].includes(event.key)) return;
      window.removeEventListener('keydown', again, true);
      location.reload();
    }, true);
  });
})();
