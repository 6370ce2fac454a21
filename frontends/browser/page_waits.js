// SPDX-License-Identifier: GPL-2.0-or-later
// The program's sleep that the player's input ends early, linked with --js-library (and named
// in ASYNCIFY_IMPORTS, since the program's stack unwinds to the browser while it sleeps).
//
// newcomer_sleep_until_input(ms): sleeps up to `ms` milliseconds; a key, the mouse, or the page
// gaining or losing the focus or going out of sight ends it early, once the SDL layer's own
// listeners have queued the event. Returns 1 when input ended it, 0 when the time ran out.
mergeInto(LibraryManager.library, {
  newcomer_sleep_until_input__deps: ['$Asyncify'],
  newcomer_sleep_until_input__sig: 'ii',
  newcomer_sleep_until_input: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      var inputs = ['keydown', 'keyup', 'keypress', 'mousedown', 'mouseup', 'mousemove', 'wheel',
                    'touchstart', 'touchend', 'touchmove', 'focus', 'blur'];
      var timer = 0;
      var finish = function(byInput) {
        clearTimeout(timer);
        inputs.forEach(function(type) { window.removeEventListener(type, onInput, true); });
        document.removeEventListener('visibilitychange', onInput, true);
        wakeUp(byInput ? 1 : 0);
      };
      // Listened to in the capture phase, before the SDL layer; the program looks once the
      // event has been handled everywhere.
      var onInput = function() {
        clearTimeout(timer);
        timer = setTimeout(function() { finish(true); }, 0);
      };
      inputs.forEach(function(type) { window.addEventListener(type, onInput, true); });
      document.addEventListener('visibilitychange', onInput, true);
      timer = setTimeout(function() { finish(false); }, ms);
    });
  },
});
