// SPDX-License-Identifier: GPL-2.0-or-later
// The page's fixes of the SDL layer's sound (frontends/browser/sdl_layer_fixes.js) on their own
// in an empty page, on the browser's real Web Audio: loaded after this script, the library
// hands its functions to mergeInto below, and layerRig plays sounds through them as the
// program does (Mix_QuickLoad_RAW, then Mix_PlayChannelTimed) with the few parts of the layer
// they use (SDL, HEAP16) standing in.
//
//   await layerRig.setUp(context)   a fresh mixer; context as in contextKinds below
//   await layerRig.run({sounds, until})
//       plays each of `sounds` ({ms, loops, ticks}) on a channel of its own, all at once, and
//       waits until sound `until` no longer plays (20 s at most). Gives for each sound
//       {endedMs: the page's milliseconds from the start until it no longer played, or null,
//        playing: whether it still plays then}, and halts those still playing.
(function () {
  'use strict';
  window.LibraryManager = {library: {}};
  window.mergeInto = (library, functions) => Object.assign(library, functions);

  const frameRate = 22050;
  const channels = 2;
  const lookEveryMs = 5;
  const giveUpMs = 20000;

  const until = (condition) => new Promise((resolve) => {
    const started = performance.now();
    const look = () => {
      if (condition() || performance.now() - started > giveUpMs) resolve();
      else setTimeout(look, lookEveryMs);
    };
    look();
  });

  // The library's functions as the program's loader makes them: "$name" is a plain name, the
  // others "_name".
  function install() {
    for (const [key, value] of Object.entries(window.LibraryManager.library)) {
      if (key.includes('__')) continue;
      window[key.startsWith('$') ? key.slice(1) : '_' + key] = value;
    }
  }

  // The page's audio after the page made it suspend when idle (the context had run), then
  // resume in the way given.
  async function suspendedByThePage(context, resume) {
    newcomerAudio.idleSuspendMs = 10;
    newcomerAudio.watch(context);
    newcomerAudio.scheduleSuspend();
    await until(() => context.state === 'suspended');
    context.resume = resume;
  }

  const refused = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
  const contextKinds = {
    // runs throughout
    running: async () => {},
    // blocked from the start: it never ran, and refuses to
    blocked: async (context) => {
      await context.suspend();
      context.resume = refused;
    },
    // suspended by the page when idle, then its resume refused
    refusedAfterIdle: (context) => suspendedByThePage(context, refused),
    // suspended by the page when idle, then its resume never answered, as a browser that keeps
    // a page's audio blocked answers it
    unansweredAfterIdle: (context) => suspendedByThePage(context, () => new Promise(() => {})),
    // suspended by the page when idle, then resumed a while later
    resumedLateAfterIdle: (context) => {
      const resume = context.resume.bind(context);
      return suspendedByThePage(context, () => new Promise((resolve) => {
        setTimeout(() => resume().then(resolve), layerRig.lateResumeMs);
      }));
    },
  };

  function loadSound(ms) {
    const frames = Math.round(frameRate * ms / 1000);
    const samples = new Int16Array(frames * channels);
    for (let i = 0; i < samples.length; ++i) samples[i] = (i >> 5) & 1 ? 4000 : -4000;
    window.HEAP16 = samples;  // the sound's bytes at address 0
    return _Mix_QuickLoad_RAW(0, samples.length * 2);
  }

  const playing = (channel) => Boolean(SDL.channels[channel].audio &&
                                       !SDL.channels[channel].audio.paused);
  const halt = (channel) => {
    if (SDL.channels[channel].audio) SDL.channels[channel].audio.pause();
    SDL.channels[channel].audio = null;
  };

  window.layerRig = {
    lateResumeMs: 200,
    async setUp(kind) {
      install();
      const context = new AudioContext();
      await context.resume();
      window.SDL = {
        audioContext: context,
        audios: [],
        channels: [],
        numChannels: 8,
        mixerFrequency: frameRate,
        mixerNumChannels: channels,
        webAudioAvailable: () => true,
        openAudioContext: () => {},
      };
      for (let i = 0; i < SDL.numChannels; ++i) SDL.channels.push({volume: 1, audio: null});
      await contextKinds[kind](context);
      return context.state;
    },
    async run({sounds, until: awaited}) {
      const ids = sounds.map((sound) => loadSound(sound.ms));
      const started = performance.now();
      const endedMs = sounds.map(() => null);
      sounds.forEach((sound, c) => _Mix_PlayChannelTimed(c, ids[c], sound.loops, sound.ticks));
      await until(() => {
        sounds.forEach((sound, c) => {
          if (endedMs[c] === null && !playing(c)) endedMs[c] = performance.now() - started;
        });
        return endedMs[awaited] !== null;
      });
      const result = sounds.map((sound, c) => ({endedMs: endedMs[c], playing: playing(c)}));
      sounds.forEach((sound, c) => halt(c));
      return result;
    },
  };
})();
