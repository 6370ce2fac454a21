// SPDX-License-Identifier: GPL-2.0-or-later
// Run in the page before any of its scripts (page.evaluateOnNewDocument): records what the page
// shows and plays, for the tests and benchmarks, without changing what it does.
//
// - window.__probe.presents: each picture the page puts on a canvas (putImageData), with the
//   time and a hash of its pixels, so a test can tell when a picture was first shown.
// - window.__probe.contexts, .starts, .stops: every AudioContext, and every buffer started on
//   it with its samples as 16-bit integers (the page scales them by 1/32768, so this is exact),
//   its frame rate, the context's time and the page's time at the start, and when it ended.
// - window.__probeOptions = { audio: 'blocked' } (set by an earlier script) makes every
//   context start suspended and refuse to resume, as a browser does that blocks a page's
//   sound. Headless Chromium lets every context run.
(() => {
  const probe = { presents: [], contexts: [], starts: [], stops: [] };
  window.__probe = probe;

  // FNV-1a over the pixels as 32-bit words; the same function the driver uses on a capture.
  const hashPixels = (data) => {
    const words = new Uint32Array(data.buffer, data.byteOffset, data.byteLength >> 2);
    let h = 0x811c9dc5;
    for (let i = 0; i < words.length; ++i) h = Math.imul(h ^ words[i], 0x01000193) >>> 0;
    return h.toString(16);
  };
  window.__hashPixels = hashPixels;

  const nativePut = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const result = nativePut.call(this, image, ...rest);
    probe.presents.push({ time: performance.now(), hash: hashPixels(image.data) });
    return result;
  };

  const options = window.__probeOptions || {};
  const contextIds = new WeakMap();
  const NativeAudioContext = window.AudioContext;
  window.AudioContext = class extends NativeAudioContext {
    constructor(...args) {
      super(...args);
      this.__blocked = options.audio === 'blocked';
      if (this.__blocked) super.suspend();
      contextIds.set(this, probe.contexts.length);
      probe.contexts.push({ sampleRate: this.sampleRate, createdAt: performance.now(),
                            states: [] });
      this.addEventListener('statechange', () => {
        probe.contexts[contextIds.get(this)].states.push([this.state, performance.now()]);
      });
    }
    resume() {
      if (this.__blocked) return Promise.reject(new DOMException('blocked', 'NotAllowedError'));
      return super.resume();
    }
  };
  window.webkitAudioContext = window.AudioContext;

  const startIds = new WeakMap();
  const nativeStart = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (when = 0, offset = 0, duration) {
    const buffer = this.buffer;
    const entry = {
      context: contextIds.get(this.context),
      contextState: this.context.state,
      contextTime: this.context.currentTime,
      when, offset, duration: duration === undefined ? null : duration,
      wallTime: performance.now(),
      sampleRate: buffer ? buffer.sampleRate : 0,
      frames: buffer ? buffer.length : 0,
      channels: buffer ? Array.from({ length: buffer.numberOfChannels },
        (_, c) => Int16Array.from(buffer.getChannelData(c), (x) => Math.round(x * 32768))) : [],
      endedAt: null,
    };
    startIds.set(this, probe.starts.length);
    probe.starts.push(entry);
    this.addEventListener('ended', () => { entry.endedAt = performance.now(); });
    return nativeStart.call(this, when, offset, duration);
  };
  const nativeStop = AudioScheduledSourceNode.prototype.stop;
  AudioScheduledSourceNode.prototype.stop = function (when = 0) {
    probe.stops.push({ start: startIds.get(this), when, wallTime: performance.now() });
    return nativeStop.call(this, when);
  };
})();
