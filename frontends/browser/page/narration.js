// SPDX-License-Identifier: GPL-2.0-or-later
// The game told to screen readers, always on, unseen: the program (page_narration.cpp) hands
// over each message of its narration and, at each change, what the game waits for.
//
// - #rows: the screen's 25 rows as words, as the narration reads them (frames as blanks), a
//   region a screen reader can browse; kept in step with the picture at each wait.
// - #menu: the option menu as a listbox, the highlighted option selected and named by
//   aria-activedescendant, so that a screen reader with the focus there says each move at once;
//   each option named as the narration tells a highlight, with its place ("GO NORTH, 1 of 3"),
//   which a screen reader at its defaults does not say itself. It has the focus from the page's
//   start, so that a screen reader that finds it focused as the page loads stays in its focus
//   mode (the keys go to the game) and reads no more of the page; it is empty while no menu
//   waits.
// - #narration: the messages in a log (polite), the last kMostKept looks of the narration. The
//   messages of one look (what the game tells as it starts waiting: a new screen, its menu and
//   highlight) are one entry, put into the log whole once the program gives way, so that a
//   screen reader says them as one announcement, in reading order (messages put in one by one
//   may be announced in any order); each message is a span of its own in it. Of looks told
//   together (keys faster than the page's idle time) only the last is said; those before it are
//   kept hidden, as speech would have cut them short.
// - One voice for each look: where the listbox has the focus and the look moves its
//   highlight or brings a new menu, the listbox says it (a screen reader says the new option at
//   once, before any announcement of the log), and the option that takes the focus is named by
//   the whole look until the next wait: the place and its text before the menu, said once. The
//   log keeps that entry hidden from screen readers (aria-hidden: they build an announcement
//   from the accessibility tree, where a hidden node is not). Any other look (a story page, a
//   prompt, the report box, or anything while the focus is elsewhere, on the Speak checkbox
//   say) the log says.
// - #speak: when checked (off by default, remembered in the browser's storage), the messages
//   are spoken with the browser's own speech too; a message that cuts short speech still going
//   (the first after each key of the player) cancels what is being said first.
//
// window.newcomerNarration = {tell(text, kind, cutShort), show(kind, rows, options, highlighted,
// where)} is what the program calls, once the page is idle after a wait of the game (`rows`:
// the rows that changed; `where`: the options' cells, the screen's width and the wait's
// number); end() is the page's, once the program has ended; watch() and now() tell the page's
// other parts what the game waits for.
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

  // The messages of the look under way and the wait state it brings, put into the page
  // together once the program gives way (a microtask: after the program's call returns).
  let told = [];
  let shown = null;
  let flushing = false;
  function later() {
    if (flushing) return;
    flushing = true;
    queueMicrotask(flush);
  }

  function tell(text, kind, cutShort) {
    told.push({text: text, kind: kind, cutShort: cutShort});
    later();
    say(text, cutShort);
  }

  // `rows`: the rows that changed since the last call, [index, words] (0-based).
  function show(kind, rows, options, highlighted, where) {
    for (const [index, text] of rows) {
      const line = rowLines[index];
      if (line) line.textContent = text.replace(/\s+$/, '');
    }
    shown = {kind: kind, options: options, highlighted: highlighted, where: where || {}};
    later();
  }

  // A look's messages as one announcement: a full stop after each that does not end a
  // sentence, so that a voice pauses between them.
  function sentence(text) {
    return /[.!?]$/.test(text) ? text : text + '.';
  }
  function announced(messages) {
    return messages.map((message) => sentence(message.text)).join(' ');
  }

  // One look's messages as one entry of the log: a span for each.
  function entryOf(look) {
    const entry = document.createElement('p');
    look.forEach((message, i) => {
      if (i > 0) entry.append(/[.!?]$/.test(look[i - 1].text) ? ' ' : '. ');
      const part = document.createElement('span');
      part.textContent = message.text;
      part.dataset.kind = String(message.kind);
      if (message.cutShort) part.dataset.cutShort = 'true';
      entry.appendChild(part);
    });
    return entry;
  }

  function flush() {
    flushing = false;
    const messages = told;
    told = [];
    const state = shown;
    shown = null;
    const focused = state ? showWait(state) : null;
    if (messages.length === 0) return;
    // The looks told together (keys that came faster than the page's idle time, a held arrow):
    // each begins with the message that cuts speech short, and only the last is said; the ones
    // before it are kept in the log, hidden, as speech would have cut them short.
    const looks = [];
    for (const message of messages) {
      if (message.cutShort || looks.length === 0) looks.push([]);
      looks[looks.length - 1].push(message);
    }
    const last = looks[looks.length - 1];
    looks.forEach((look) => {
      const entry = entryOf(look);
      if (look !== last) entry.setAttribute('aria-hidden', 'true');
      log.appendChild(entry);
    });
    if (focused && document.activeElement === menu) {
      // The listbox says this look: the option that takes the focus is named by all of it.
      const all = last[last.length - 1].kind === kHighlight
                    ? last : last.concat({text: focused.textContent});
      if (all.length > 1) {
        focused.setAttribute('aria-label', announced(all));
        namedByLook = focused;
      }
      log.lastElementChild.setAttribute('aria-hidden', 'true');
    }
    while (log.childElementCount > kMostKept) log.firstElementChild.remove();
  }

  // Each menu's options have ids of their own ("option-<menu>-<k>"), so that the first
  // highlight of a new menu changes aria-activedescendant, and the listbox says it, even where
  // the option before had the same place.
  let shownOptions = [];
  let shownHighlight = 0;
  let menuNumber = 0;
  let namedByLook = null;  // the option named by a whole look, until the next wait
  // The option that takes the focus (a new menu's highlighted option, or a move), or null.
  function showMenu(options, highlighted) {
    if (namedByLook) {
      namedByLook.removeAttribute('aria-label');
      namedByLook = null;
    }
    const same = options.length === shownOptions.length &&
                 options.every((label, i) => label === shownOptions[i]);
    if (!same) {
      ++menuNumber;
      const items = options.map((label, i) => {
        const item = document.createElement('div');
        item.id = 'option-' + menuNumber + '-' + (i + 1);
        item.setAttribute('role', 'option');
        item.textContent = label + ', ' + (i + 1) + ' of ' + options.length;
        return item;
      });
      menu.replaceChildren(...items);
      shownOptions = options;
      shownHighlight = 0;
    }
    Array.from(menu.children).forEach((item, i) => {
      item.setAttribute('aria-selected', i + 1 === highlighted ? 'true' : 'false');
    });
    const moved = highlighted !== shownHighlight;
    shownHighlight = highlighted;
    if (highlighted >= 1 && highlighted <= options.length) {
      menu.setAttribute('aria-activedescendant', 'option-' + menuNumber + '-' + highlighted);
      return moved ? menu.children[highlighted - 1] : null;
    }
    menu.removeAttribute('aria-activedescendant');
    return null;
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

  function showWait(state) {
    const menuWaits = state.kind === kMenuWait;
    const focused = showMenu(menuWaits ? state.options : [], menuWaits ? state.highlighted : 0);
    waitState = {kind: state.kind, options: menuWaits ? state.options : [],
                 highlighted: menuWaits ? state.highlighted : 0,
                 places: menuWaits ? state.where.places || [] : [],
                 columns: state.where.columns || 0, wait: state.where.wait || 0};
    changed();
    return focused;
  }

  // The program has ended: no menu waits any more.
  function end() {
    flush();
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
