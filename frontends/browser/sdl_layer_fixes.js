// SPDX-License-Identifier: GPL-2.0-or-later
// Additions to and replacements for the SDL 1.2 and SDL_mixer layer of Emscripten 3.1.6
// (src/library_sdl.js), linked with --js-library: a function here takes the place of the
// layer's own of the same name.
//
// - SDL_WM_SetCaption: the layer's makes the window's caption the page's title; the page's own
//   title, which names the game, stays (tabs, bookmarks and screen readers say it).
// - The pointer and audio-conversion calls the layer lacks. The page keeps the browser's
//   pointer, and the device always takes the tune's own format (Mix_QuerySpec below), so the
//   program never asks for a conversion.
// - IMG_Load_RW, which the layer's SDL_LoadBMP_RW is: the layer's loads only files fetched
//   beforehand and complains of anything else. A page has no window icon to set.
// - Mix_QuickLoad_RAW: the layer's keeps a plain array where Web Audio needs an AudioBuffer, so
//   nothing plays and the channel reports playing for ever. This one makes the AudioBuffer: the
//   opened channel count and frame rate, the samples signed 16-bit.
// - Mix_QuerySpec: the layer's throws; this one reports what Mix_OpenAudio was given.
// - Mix_PlayChannelTimed: the layer's ignores the time limit, plays a sound repeated any number
//   of times for ever, and a sound started while the browser keeps the page's audio blocked (no
//   key or click yet) never ends, which would hold a game that waits for its tune for ever.
//   This one keeps the limit and the number of repeats; while audio is blocked it plays the
//   sound as silence of the same length, and a sound started on a context that then does not
//   run ends after its length all the same. The audio context is started by the player's first
//   key or click and rests while nothing plays (newcomerAudio below).
mergeInto(LibraryManager.library, {
  SDL_WM_SetCaption: function(title, icon) {},
  SDL_CreateCursor: function() { return 0; },
  SDL_SetCursor: function(cursor) {},
  SDL_FreeCursor: function(cursor) {},
  IMG_Load_RW: function(rw, freeSource) { return 0; },
  SDL_BuildAudioCVT: function() { return -1; },
  SDL_ConvertAudio: function(cvt) { return -1; },

  Mix_QuickLoad_RAW__deps: ['$SDL'],
  Mix_QuickLoad_RAW__sig: 'iii',
  Mix_QuickLoad_RAW: function(mem, len) {
    var channels = SDL.mixerNumChannels || 2;
    var frames = Math.floor((len >> 1) / channels);
    var webAudio = {};
    if (SDL.webAudioAvailable() && frames > 0) {
      var buffer = SDL.audioContext.createBuffer(channels, frames, SDL.mixerFrequency);
      var first = mem >> 1;
      for (var c = 0; c < channels; ++c) {
        var out = buffer.getChannelData(c);
        for (var i = 0; i < frames; ++i) out[i] = HEAP16[first + i * channels + c] / 0x8000;
      }
      webAudio.decodedBuffer = buffer;
      webAudio.seconds = buffer.duration;
    } else {
      webAudio.decodedBuffer = null;
      webAudio.seconds = frames / (SDL.mixerFrequency || 22050);
    }
    var id = SDL.audios.length;
    SDL.audios.push({source: '', audio: null, webAudio: webAudio, buffer: null});
    return id;
  },

  Mix_QuerySpec__deps: ['$SDL'],
  Mix_QuerySpec__sig: 'iiii',
  Mix_QuerySpec: function(frequency, format, channels) {
    if (!SDL.mixerFrequency) return 0;
    if (frequency) HEAP32[frequency >> 2] = SDL.mixerFrequency;
    if (format) HEAP16[format >> 1] = SDL.mixerFormat;
    if (channels) HEAP32[channels >> 2] = SDL.mixerNumChannels;
    return 1;
  },

  // The page's audio. Browsers let a page sound only once the player has pressed a key or
  // clicked: at the first of these the audio context is made and started, inside the event,
  // so that the game's first sound (the win's theme, much later) can be heard. A running
  // context costs the page processor time even when silent, so one that has nothing to play
  // for a few seconds is suspended, and resumed when the next sound starts.
  $newcomerAudio__deps: ['$SDL'],
  $newcomerAudio__postset: 'newcomerAudio.startOnFirstGesture();',
  $newcomerAudio: {
    idleSuspendMs: 3000,
    suspendedWhenIdle: false,
    idleTimer: 0,
    watched: null,
    anyPlaying: function() {
      for (var i = 0; i < SDL.numChannels; ++i) {
        var audio = SDL.channels[i].audio;
        if (audio && !audio.paused) return true;
      }
      return false;
    },
    // Suspends the context once it has run silent a while.
    scheduleSuspend: function() {
      clearTimeout(newcomerAudio.idleTimer);
      newcomerAudio.idleTimer = setTimeout(function() {
        var context = SDL.audioContext;
        if (!context || context.state !== 'running' || newcomerAudio.anyPlaying()) return;
        newcomerAudio.suspendedWhenIdle = true;
        context.suspend();
      }, newcomerAudio.idleSuspendMs);
    },
    // Whenever the context starts running (the layer also resumes it on a key), it is
    // suspended again unless something plays.
    watch: function(context) {
      if (!context || newcomerAudio.watched === context) return;
      newcomerAudio.watched = context;
      context.addEventListener('statechange', function() {
        if (context.state === 'running' && !newcomerAudio.anyPlaying()) {
          newcomerAudio.scheduleSuspend();
        }
      });
    },
    startOnFirstGesture: function() {
      // A touch lets the page start its sound only as the finger lifts (touchend, pointerup):
      // each gesture tries until one has started it.
      var events = ['keydown', 'mousedown', 'touchstart', 'touchend', 'pointerup'];
      var stop = function() {
        events.forEach(function(type) { window.removeEventListener(type, start, true); });
      };
      var start = function() {
        SDL.openAudioContext();
        var context = SDL.audioContext;
        if (!context) return stop();
        newcomerAudio.watch(context);
        context.resume().then(function() {
          if (context.state === 'running') stop();
          newcomerAudio.scheduleSuspend();
        }, function() {});
      };
      events.forEach(function(type) { window.addEventListener(type, start, true); });
    },
    // A sound of `seconds` started on `context` ends (`finish`) once it has played that long
    // on the context's clock, or, should the context not run when that time has passed on the
    // page's (its resume refused, or never answered), then: the game waits for its tune. A
    // context that starts running before then lets the sound play to its end.
    endInTime: function(instance, context, seconds, finish) {
      if (!isFinite(seconds)) return;
      var startedAt = context.currentTime;  // the context's clock stands while it is suspended
      var look = function(wait) {
        instance.timer = setTimeout(function() {
          var left = seconds - (context.currentTime - startedAt);
          if (context.state === 'running' && left > 0) look(left);
          else finish();
        }, wait * 1000);
      };
      look(seconds);
    },
    // Whether a sound started now will be heard: the context runs, or it was suspended here
    // and resumes at once (the page's audio was allowed before).
    audible: function() {
      var context = SDL.audioContext;
      if (!context) return false;
      newcomerAudio.watch(context);
      if (context.state === 'running') return true;
      context.resume().then(function() { newcomerAudio.suspendedWhenIdle = false; },
                            function() {});
      return newcomerAudio.suspendedWhenIdle;
    },
  },

  Mix_PlayChannelTimed__deps: ['$SDL', '$newcomerAudio'],
  Mix_PlayChannelTimed__sig: 'iiiii',
  Mix_PlayChannelTimed: function(channel, id, loops, ticks) {
    var info = SDL.audios[id];
    if (!info || !info.webAudio || channel < 0 || channel >= SDL.numChannels) return -1;
    var channelInfo = SDL.channels[channel];
    if (channelInfo.audio) channelInfo.audio.pause();
    clearTimeout(newcomerAudio.idleTimer);

    // The sound plays `loops` more times after the first (-1: until halted), cut at `ticks`
    // milliseconds when that is not -1.
    var seconds = loops < 0 ? Infinity : info.webAudio.seconds * (loops + 1);
    if (ticks >= 0) seconds = Math.min(seconds, ticks / 1000);
    var instance = {paused: false, node: null, timer: 0, volume: channelInfo.volume};
    var finished = function() {
      if (channelInfo.audio !== instance) return;
      instance.pause();
      channelInfo.audio = null;
      if (!newcomerAudio.anyPlaying()) newcomerAudio.scheduleSuspend();
    };
    instance.pause = function() {
      instance.paused = true;
      clearTimeout(instance.timer);
      if (instance.node) {
        instance.node.onended = null;
        try { instance.node.stop(); } catch (e) {}
      }
    };
    channelInfo.audio = instance;

    var buffer = info.webAudio.decodedBuffer;
    if (buffer && newcomerAudio.audible()) {
      var context = SDL.audioContext;
      var node = context.createBufferSource();
      node.buffer = buffer;
      // Repeats are the buffer looped; the duration given to start() counts them all.
      node.loop = seconds > buffer.duration;
      var gain = context.createGain();
      gain.gain.value = channelInfo.volume;
      node.connect(gain);
      gain.connect(context.destination);
      node.onended = finished;
      instance.node = node;
      instance.webAudioGainNode = gain;
      if (isFinite(seconds)) node.start(0, 0, seconds); else node.start(0);
      newcomerAudio.endInTime(instance, context, seconds, finished);
    } else if (isFinite(seconds)) {
      instance.timer = setTimeout(finished, seconds * 1000);
    }
    return channel;
  },
});
