// SPDX-License-Identifier: GPL-2.0-or-later
// The game told to screen readers, always on, unseen: the program (page_narration.cpp) hands
// over each message of its narration and, at each change, what the game waits for.
//
// - #rows: the screen's 25 rows as words, as the narration reads them (frames as blanks), a
//   region a screen reader can browse; kept in step with the picture at each wait.
// - #menu: the option menu as a listbox, the highlighted option selected and named by
//   aria-activedescendant, so that a screen reader with the focus there says each move; empty
//   while no menu waits.
// - #narration: the messages in a log (polite), the last kMostKept of them. A highlight told
//   while the listbox has the focus is kept in the log but hidden from screen readers
//   (aria-hidden): the listbox has just said it, through aria-activedescendant, and a live
//   region would say it a second time. Screen readers build a live region's announcement from
//   the accessibility tree, where a hidden node is not, so none says it; the other ways
//   (aria-relevant, aria-live turned off around the append) are honoured by some screen
//   readers and browsers and not by others. Elsewhere (the focus on the Speak checkbox, say)
//   the log is the only voice of the highlight and says it.
// - #speak: when checked (off by default, remembered in the browser's storage), the messages
//   are spoken with the browser's own speech too; a message that cuts short speech still going
//   (the first after each key of the player) cancels what is being said first.
//
// window.newcomerNarration = {tell(text, kind, cutShort), show(kind, rows, options, highlighted,
// where)} is what the program calls (`where`: the options' cells, the screen's width and the
// wait's number); end() is the page's, once the program has ended; watch() and now() tell the
// page's other parts what the game waits for.
(function () {
  'use strict';
  const kMostKept = 50;
  const kRows = 25;
  const kMenuWait = 1;  // WaitKind::menu
  const kHighlight = 2;  // MessageKind::highlight
  const kStoredSetting = 'newcomer.speak';

  const rows = document.getElementById('rows');
  const menu = document.getElementById('menu');
  const log = document.getElementById('narration');
  const speak = document.getElementById('speak');

  const rowLines = [];
  for (let i = 0; i < kRows; ++i) {
    const line = document.createElement('div');
    rows.appendChild(line);
    rowLines.push(line);
  }

  // The setting, where the browser lets the page keep it.
  function stored() {
    try { return localStorage.getItem(kStoredSetting) === 'on'; } catch (e) { return false; }
  }
  function store(on) {
    try {
      if (on) localStorage.setItem(kStoredSetting, 'on');
      else localStorage.removeItem(kStoredSetting);
    } catch (e) { /* not kept: the page works the same */ }
  }
  const speech = window.speechSynthesis;
  speak.checked = stored();
  speak.addEventListener('change', () => {
    store(speak.checked);
    if (!speak.checked && speech) speech.cancel();
  });

  function say(text, cutShort) {
    if (!speak.checked || !speech || typeof SpeechSynthesisUtterance !== 'function') return;
    if (cutShort) speech.cancel();
    speech.speak(new SpeechSynthesisUtterance(text));
  }

  function tell(text, kind, cutShort) {
    const entry = document.createElement('p');
    entry.textContent = text;
    if (cutShort) entry.dataset.cutShort = 'true';
    if (kind === kHighlight && document.activeElement === menu) {
      entry.setAttribute('aria-hidden', 'true');
    }
    log.appendChild(entry);
    while (log.childElementCount > kMostKept) log.firstElementChild.remove();
    say(text, cutShort);
  }

  // Each menu's options have ids of their own ("option-<menu>-<k>"), so that the first
  // highlight of a new menu changes aria-activedescendant, and the listbox says it, even where
  // the option before had the same place.
  let shownOptions = [];
  let menuNumber = 0;
  function showMenu(options, highlighted) {
    const same = options.length === shownOptions.length &&
                 options.every((label, i) => label === shownOptions[i]);
    if (!same) {
      ++menuNumber;
      const items = options.map((label, i) => {
        const item = document.createElement('div');
        item.id = 'option-' + menuNumber + '-' + (i + 1);
        item.setAttribute('role', 'option');
        item.textContent = label;
        return item;
      });
      menu.replaceChildren(...items);
      shownOptions = options;
    }
    Array.from(menu.children).forEach((item, i) => {
      item.setAttribute('aria-selected', i + 1 === highlighted ? 'true' : 'false');
    });
    if (highlighted >= 1 && highlighted <= options.length) {
      menu.setAttribute('aria-activedescendant', 'option-' + menuNumber + '-' + highlighted);
    } else {
      menu.removeAttribute('aria-activedescendant');
    }
  }

  // What the game waits for, for the page's other parts (touch.js): {kind, options, highlighted,
  // places, columns, wait}; kind 'ended' once the program has ended.
  let waitState = {kind: 0, options: [], highlighted: 0, places: [], columns: 0, wait: 0};
  const watchers = [];
  function changed() {
    for (const watcher of watchers) {
      try { watcher(waitState); } catch (e) { console.error('a watcher of the wait failed: ' + e); }
    }
  }

  function show(kind, screenRows, options, highlighted, where) {
    rowLines.forEach((line, i) => {
      const text = (screenRows[i] || '').replace(/\s+$/, '');
      if (line.textContent !== text) line.textContent = text;
    });
    const menuWaits = kind === kMenuWait;
    showMenu(menuWaits ? options : [], menuWaits ? highlighted : 0);
    where = where || {};
    waitState = {kind: kind, options: menuWaits ? options : [], highlighted: menuWaits ? highlighted : 0,
                 places: menuWaits ? where.places || [] : [], columns: where.columns || 0,
                 wait: where.wait || 0};
    changed();
  }

  // The program has ended: no menu waits any more.
  function end() {
    showMenu([], 0);
    waitState = {kind: 'ended', options: [], highlighted: 0, places: [], columns: 0, wait: 0};
    changed();
  }

  window.newcomerNarration = {
    tell: tell, show: show, end: end,
    // watch(fn): fn(state) at each change of the wait; now(): the wait as last told.
    watch: (watcher) => watchers.push(watcher),
    now: () => waitState,
  };
})();
