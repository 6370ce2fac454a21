// SPDX-License-Identifier: GPL-2.0-or-later
// The site played without a network after one visit (sw.js, the service worker), and a new
// build taking over only at a start of the page, whole.
//
// window.newcomerOffline:
//   beforeStart()  a promise that the page's start waits for: where a new build has been
//                  fetched whole while an older one served this page, the new one is asked to
//                  take over and the page loads again from it, before anything of the old start
//                  has run. The browser lets it take over only once the old build serves
//                  nothing; while a game of the old build runs in another tab that may not come
//                  within a few seconds, and this start then runs the old build, whole. Should
//                  the new build take over while the page still loads, it loads again.
//   keepSite()     has the site kept for the next start (the page calls it once the program
//                  runs)
//   state          'unsupported' (no service workers here, e.g. plain http from another
//                  machine: the page plays online only), 'registering', 'ready' (the site is
//                  kept: the next start needs no network) or 'failed' (nothing is kept: a file
//                  could not be fetched, or was not of the build; the next visit tries again)
//   build          the build that serves this page (null: the network served it)
(function () {
  'use strict';
  const offline = {state: 'unsupported', build: null, beforeStart: () => Promise.resolve(),
                   keepSite: () => {}};
  window.newcomerOffline = offline;
  if (!('serviceWorker' in navigator)) return;
  const workers = navigator.serviceWorker;

  // The build of a worker, which it says when asked.
  function buildOf(worker) {
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (event) => resolve(event.data);
      worker.postMessage('build', [channel.port2]);
      setTimeout(() => resolve(null), 5000);
    });
  }

  // The waiting build becomes the site's, and the page starts again from it. Should it not
  // take over in time, this start goes on with the build that served it.
  function takeOver(waiting) {
    console.log('page: a new build of the site takes over');
    return new Promise((resolve) => {
      waiting.addEventListener('statechange', () => {
        console.log('page: the new build is ' + waiting.state);
        if (waiting.state === 'activated') location.reload();
      });
      waiting.postMessage('take-over');
      setTimeout(() => {
        console.log('page: the new build has not taken over (' + waiting.state + '): this start ' +
                    'runs the build that served it');
        resolve();
      }, 5000);
    });
  }

  function failed(why) {
    offline.state = 'failed';
    console.log('page: the site is not kept for play offline (' + why + ')');
  }

  function register() {
    offline.state = 'registering';
    workers.register('sw.js').then((registration) => {
      // A build kept before serves the next start whatever becomes of a new one.
      if (registration.active) offline.state = 'ready';
      const worker = registration.installing;
      if (!worker) return;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'activated') offline.state = 'ready';
        else if (worker.state === 'redundant' && !registration.active) {
          failed('the site could not be fetched whole');
        }
      });
    }, failed);
  }

  // A new build that takes over while this page still loads would serve the rest of its files:
  // the page loads again, from it alone. Once the program runs, it has every file it needs.
  workers.addEventListener('controllerchange', () => {
    if (window.newcomer && window.newcomer.state === 'loading') {
      console.log('page: a new build took over while the page loaded: loading it again');
      location.reload();
    }
  });

  offline.beforeStart = () => workers.getRegistration().then((registration) => {
    if (registration && registration.waiting && registration.active) {
      // Once the page's own files have come: the build in use hands over only when it serves
      // nothing.
      const loaded = document.readyState === 'complete' ? Promise.resolve()
        : new Promise((resolve) => window.addEventListener('load', resolve));
      return loaded.then(() => takeOver(registration.waiting));
    }
    return undefined;
  }).catch(() => {}).then(() => {
    if (workers.controller) buildOf(workers.controller).then((build) => { offline.build = build; });
  });
  // Once the program runs and the page has loaded, so that the first visit's own fetches come
  // first, and a site that does not start is not kept.
  offline.keepSite = () => {
    if (document.readyState === 'complete') register();
    else window.addEventListener('load', register);
  };
})();
