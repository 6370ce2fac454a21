// SPDX-License-Identifier: GPL-2.0-or-later
// The program's start in the page: newcomer.js, newcomer.wasm and the two text files fetched,
// and every way that can fail told in words (which file, and what the server or the connection
// did), so that the page never stays on "Loading…" without saying why.
//
// - A text file the server says it does not have (HTTP 404 or 410) is left out: the program
//   then reports it with its own error box, as it reports a file missing beside it on the
//   desktop. Any other failure of a text file (a server error, a refused or dropped connection)
//   says nothing about the file, so the page reports it, and the program does not start without
//   the file: reported as missing, a file that a second try would have fetched could be played
//   without.
// - newcomer.wasm is fetched here (Module.instantiateWasm) rather than by the program's loader,
//   which reports every failure as a fault of the program.
// - A start that takes longer than it should (a server that never answers) is reported after
//   `waitSeconds`; the loading goes on, and the message goes once the program starts.
//
// newcomerStartUp(options) gives the loader's hooks; options:
//   omitted        names of text files to leave out (as if not on the server)
//   waitSeconds    how long the start may take before the page says so
//   print(text)    a line for the page's log
//   failed(text)   what failed ("newcomer.wasm could not be loaded (HTTP 503 ...)"), once,
//                  also after overdue()
//   overdue(text)  the start takes too long ("... still loading newcomer.wasm"), once
(function () {
  'use strict';
  const programFile = 'newcomer.js';
  const binaryFile = 'newcomer.wasm';
  const textFiles = ['9.TXT', '9.STY'];
  const notOnTheServer = new Set([404, 410]);

  class LoadFailure extends Error {
    // "newcomer.wasm could not be loaded (the connection failed)"
    constructor(file, what, why) {
      super(file + ' could not be ' + what + ' (' + why + ')');
      this.file = file;
    }
  }

  function answered(response) {
    return 'HTTP ' + response.status + (response.statusText ? ' ' + response.statusText : '');
  }

  // fetch(), a refused or dropped connection named as such.
  function request(file, init) {
    return fetch(file, init).catch(() => {
      throw new LoadFailure(file, 'loaded', 'the connection failed');
    });
  }

  function expectOk(file, response) {
    if (!response.ok) throw new LoadFailure(file, 'loaded', answered(response));
    return response;
  }

  // Why the browser could not load a script, which its error event does not say.
  function whyNotLoaded(file) {
    return fetch(file, {method: 'HEAD', cache: 'no-store'}).then(
      (response) => (response.ok ? 'the browser refused it' : answered(response)),
      () => 'the connection failed');
  }

  // The text file's bytes, or null when the server does not have it.
  function fetchTextFile(file, print) {
    return request(file, {cache: 'no-cache'}).then((response) => {
      if (notOnTheServer.has(response.status)) {
        print('page: ' + file + ' is not on the server (' + answered(response) +
              '): left out, for the program to report');
        return null;
      }
      return expectOk(file, response).arrayBuffer().then(
        (bytes) => new Uint8Array(bytes),
        () => { throw new LoadFailure(file, 'loaded', 'the connection failed'); });
    });
  }

  // The program's instance from a response: compiled while it arrives where the server says
  // what it is, as the program's loader does.
  function instantiate(response, imports) {
    const streamed = typeof WebAssembly.instantiateStreaming === 'function' &&
                     (response.headers.get('Content-Type') || '').startsWith('application/wasm');
    const result = streamed ? WebAssembly.instantiateStreaming(response, imports)
                            : response.arrayBuffer().then(
                                (bytes) => WebAssembly.instantiate(bytes, imports));
    return result.catch((error) => {
      // A TypeError is the body cut off on its way; anything else is the code itself.
      if (error instanceof TypeError) {
        throw new LoadFailure(binaryFile, 'loaded', 'the connection failed');
      }
      throw new LoadFailure(binaryFile, 'started', String(error.message || error));
    });
  }

  // The browser's copy of `file` replaced by the server's, so that a page loaded next does not
  // take a bad copy from the cache; given up after a few seconds.
  function refreshCopy(file) {
    const fetched = fetch(file, {cache: 'reload'}).then((response) => response.arrayBuffer());
    const givenUp = new Promise((resolve) => setTimeout(resolve, 3000));
    return Promise.race([fetched, givenUp]).catch(() => {});
  }

  window.newcomerStartUp = function (options) {
    const loading = new Set();  // the files on their way
    const textBytes = new Map();  // text file -> promise of its bytes (null: left out)
    let binaryAsked = false;
    let state = 'loading';  // then 'overdue', 'failed' or 'started'
    let failedFile = null;
    let watchdog = 0;

    function fail(error) {
      options.print('page: ' + error.message);
      if (state !== 'loading' && state !== 'overdue') return;
      state = 'failed';
      failedFile = error.file;
      clearTimeout(watchdog);
      options.failed(error.message);
    }

    function tracked(file, promise) {
      loading.add(file);
      return promise.finally(() => loading.delete(file));
    }

    function loadProgram() {
      loading.add(programFile);
      const script = document.createElement('script');
      script.src = programFile;
      script.addEventListener('load', () => {
        loading.delete(programFile);
        // The program's loader asks for newcomer.wasm as it runs: a script that did not is
        // not the program (a page put in its place) or failed.
        if (!binaryAsked) fail(new LoadFailure(programFile, 'run', 'it is not the program'));
      });
      script.addEventListener('error', () => {
        loading.delete(programFile);
        whyNotLoaded(programFile).then((why) => fail(new LoadFailure(programFile, 'loaded', why)));
      });
      document.body.appendChild(script);
    }

    function overdue() {
      if (state !== 'loading') return;
      state = 'overdue';
      const still = loading.size ? ' (still loading ' + Array.from(loading).join(', ') + ')' : '';
      const text = 'The game has not started after ' + options.waitSeconds + ' seconds' + still;
      options.print('page: ' + text);
      options.overdue(text);
    }

    return {
      // Starts every fetch at once, and the wait for the start.
      begin() {
        for (const file of textFiles) {
          if (options.omitted.has(file)) continue;
          const bytes = tracked(file, fetchTextFile(file, options.print));
          bytes.catch(fail);
          textBytes.set(file, bytes);
        }
        loadProgram();
        watchdog = setTimeout(overdue, options.waitSeconds * 1000);
      },
      // Module.preRun: the program starts once each text file is in its working folder ("/"),
      // or left out; never while one has failed.
      textFilesIntoFileSystem(module) {
        for (const [file, bytes] of textBytes) {
          const dependency = 'text file ' + file;
          module.addRunDependency(dependency);
          bytes.then((data) => {
            if (data) module.FS.writeFile('/' + file, data);
            module.removeRunDependency(dependency);
          }, () => {});
        }
      },
      // Module.instantiateWasm
      instantiateWasm(imports, receiveInstance) {
        binaryAsked = true;
        tracked(binaryFile, request(binaryFile, {credentials: 'same-origin'}).then(
          (response) => instantiate(expectOk(binaryFile, response), imports)))
          .then((result) => receiveInstance(result.instance, result.module), fail);
        return {};
      },
      // Loads the page again, the file that failed fetched afresh first.
      retry() {
        (failedFile ? refreshCopy(failedFile) : Promise.resolve()).then(() => location.reload());
      },
      // The program runs: nothing more to wait for.
      started() {
        state = 'started';
        clearTimeout(watchdog);
      },
    };
  };
})();
