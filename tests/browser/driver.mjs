// SPDX-License-Identifier: GPL-2.0-or-later
// Drives the site in Debian's Chromium (headless, through puppeteer-core) for the C++ tests and
// benchmarks, which start it as a child process and talk to it in JSON lines: one command a
// line on standard input, one answer a line on standard output, {"id", "ok", "result"} or
// {"id", "ok": false, "error"}. The site is served by site_server.py, which serves as
// python3 -m http.server does (no special headers, as any static host) and fails the paths it is
// told to.
//
// One driver, and so one Chromium, serves every test of a test program in turn: each test
// begins with `begin`, which gives it a browser context of its own (no page, cache, cookie,
// storage or service worker of the tests before it) and a server of its own, and ends with
// `end`, which closes the context.
//
// Commands ("cmd"):
//   begin                      a fresh browser context and a new server for the next test, in
//                              place of the last; Chromium is started again if it has gone
//   end                        the test's context closed, with its pages
//   open {site, query, audio, failing, phone, keep, offline}
//                              serve the folder `site` (once), open index.html + query in a new
//                              page; audio "blocked" makes the page's audio refuse to start;
//                              `failing` as below, in force before the page asks for anything;
//                              `phone` {width, height} opens it as on a phone (see `phone`);
//                              `keep` leaves the pages opened before open (see `use`);
//                              `offline` opens the last address with no server (see `stop_server`)
//   phone {width, height, mobile}
//                              the page as on a phone of that size, upright or sideways
//                              (Emulation.setDeviceMetricsOverride with mobile, touch emulated);
//                              mobile false: a desktop browser's window of that size
//   use {index}                the page opened `index`-th (from 0) of those kept becomes the one
//                              the other commands act on
//   stop_server                the site's server ends, as a network that has gone
//   tap {x, y, fingers}        a tap as touch events (Input.dispatchTouchEvent) at a point of the
//                              page; `fingers` 2 puts two fingers down there at once
//   tap_canvas {x, y}          a tap on pixel (x, y) of the program's 640 x 400 picture
//   tap_element {selector}     a tap in the middle of an element
//   layout                     where the picture, the strip and its buttons are, the viewport, the
//                              page's scroll size, the meta viewport and the page's touch-action
//   installability             Chromium's reasons the site cannot be installed
//                              (Page.getInstallabilityErrors) and the manifest it read, asked of
//                              the page's address opened in the browser's own profile: a test's
//                              context is off the record, where Chromium installs nothing
//   failing {failing}          from now on the server fails these paths: {"/9.TXT": "503"}, each
//                              with an HTTP status, "drop" (no answer, the connection closed) or
//                              "hang" (no answer ever); {} serves every file again
//   press {keys}               keys by puppeteer's names, all but the last held: ["Alt", "Enter"]
//   click {selector}           a click on an element of the page
//   click_canvas {x, y}        a click on pixel (x, y) of the program's 640 x 400 picture
//   canvas {unless}            the canvas's pixels (RGBA, base64) and their hash; only the hash
//                              when it equals `unless`
//   state                      the page's view of the program (window.newcomer), its title, the
//                              status line and the alert in it, the focused element, full screen,
//                              hidden, pictures shown
//   audio                      the audio contexts and the buffers started, without samples
//   samples {index}            the samples of started buffer `index`: 16-bit, interleaved, base64
//   hide / show                another tab in front of the page / the page in front again
//   cpu {ms}                   processor time of all Chromium's processes over `ms`, in % of a core
//   presents                   every picture put on the canvas: time and hash
//   script_page {scripts}      a new empty page (no site) running the script files named, in turn
//   evaluate {expression}      the value of a JavaScript expression in the page, awaited
//   told                       the messages in the page's narration log: {text, cutShort}
//   ax                         the page's accessibility tree as Chromium gives it to screen
//                              readers (CDP Accessibility.getFullAXTree): the nodes not ignored,
//                              each {role, name, selected, focused, checked, children}, without
//                              the inline text boxes under each text
//   axe                        axe-core's rules run on the page: the violations, each {id,
//                              impact, help, targets}
//   quit                       closes everything and ends
// Standard input closing ends the driver too, so Chromium never outlives the test.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import puppeteer from 'puppeteer-core';
import { createRequire } from 'node:module';

const here = path.dirname(new URL(import.meta.url).pathname);
const probeScript = fs.readFileSync(path.join(here, 'page_probe.js'), 'utf8');
const chromium = process.env.NEWCOMER_CHROMIUM || '/usr/bin/chromium';

let server = null;   // { folder, url, child }
let browser = null;  // { browser, profile }
let context = null;  // the test's browser context
let page = null;
let otherTab = null;
let kept = [];        // pages opened with `keep`, in order, the current one among them
let lastAddress = null;
const sessions = new WeakMap();  // page -> its CDP session

function log(...args) {
  process.stderr.write(`[driver ${new Date().toISOString()}] ${args.join(' ')}\n`);
}

// The site's server (site_server.py): the folder served as python3 -m http.server serves it,
// with the paths named in `failing` answered with a failure.
async function startServer(folder) {
  if (server && server.folder === folder) return server;
  if (server) server.child.kill();
  const child = spawn('python3', ['-u', path.join(here, 'site_server.py'), folder],
                      { stdio: ['pipe', 'pipe', 'pipe'] });
  readline.createInterface({ input: child.stderr }).on('line', (line) => log('server:', line));
  const answers = [];     // the server's lines not yet taken
  const takers = [];      // those waiting for its next line
  const give = (line) => (takers.length ? takers.shift()(line) : answers.push(line));
  readline.createInterface({ input: child.stdout }).on('line', give);
  child.on('exit', () => { for (const take of takers.splice(0)) take(null); });
  const nextLine = () => new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the server did not answer')), 20000);
    const take = (line) => {
      clearTimeout(timer);
      if (line === null) reject(new Error('the server ended'));
      else resolve(line);
    };
    if (answers.length) take(answers.shift()); else takers.push(take);
  });
  const port = Number(/^port (\d+)$/.exec(await nextLine())[1]);
  const fail = async (failing) => {
    child.stdin.write(JSON.stringify(failing) + '\n');
    await nextLine();
  };
  server = { folder, url: `http://127.0.0.1:${port}`, child, fail };
  return server;
}

async function startBrowser() {
  if (browser && browser.browser.connected) return browser;
  if (browser) {
    log('Chromium has gone: starting it again');
    fs.rmSync(browser.profile, { recursive: true, force: true });
    browser = null;
    context = null;
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'newcomer-chromium-'));
  const instance = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    // A page behind another tab is throttled as in a browser anyone uses.
    ignoreDefaultArgs: ['--disable-background-timer-throttling',
                        '--disable-backgrounding-occluded-windows',
                        '--disable-renderer-backgrounding'],
    protocolTimeout: 120000,
  });
  browser = { browser: instance, profile };
  return browser;
}

// The test's context: its own cache, storage and service workers, none of another test's.
async function testContext() {
  const { browser: instance } = await startBrowser();
  if (!context) context = await instance.createBrowserContext();
  return context;
}

// The test's context closed, with everything in it; the next test gets a fresh one, and a
// server of its own.
async function closeContext() {
  page = null;
  otherTab = null;
  kept = [];
  lastAddress = null;
  if (server) { server.child.kill(); server = null; }
  if (context) {
    const closing = context;
    context = null;
    try { await closing.close(); } catch (e) { log('closing the context:', e.message); }
  }
}

async function closeAll() {
  await closeContext();
  if (browser) {
    try { await browser.browser.close(); } catch (e) { log('closing the browser:', e.message); }
    fs.rmSync(browser.profile, { recursive: true, force: true });
    browser = null;
  }
  if (server) { server.child.kill(); server = null; }
}

// Processor time of a process and all its descendants, in clock ticks (USER_HZ = 100).
function processTree(rootPid) {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* ended meanwhile */ }
  }
  const tree = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, ppid] of parents) {
      if (tree.has(ppid) && !tree.has(pid)) { tree.add(pid); grew = true; }
    }
  }
  return [...tree];
}
function cpuTicks(pids) {
  let total = 0;
  for (const pid of pids) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      total += Number(fields[11]) + Number(fields[12]);
    } catch { /* ended meanwhile */ }
  }
  return total;
}

// The current page's CDP session, for the commands puppeteer has no call of its own for.
async function session() {
  if (!sessions.has(page)) sessions.set(page, await page.createCDPSession());
  return sessions.get(page);
}

// A new page in place of the last (or beside it, with `keep`), its console and failures logged.
async function newPage(keep = false) {
  const instance = await testContext();
  if (keep) {
    if (page && !kept.includes(page)) kept.push(page);
  } else {
    for (const old of new Set([...kept, page].filter(Boolean))) await old.close();
    kept = [];
  }
  page = await instance.newPage();
  if (keep) kept.push(page);
  page.on('console', (message) => log('page:', message.text()));
  page.on('pageerror', (error) => log('page error:', error.message));
}

// page.evaluate, once more after the page has moved on: a reload ("Start again") destroys the
// context a look may have begun in.
async function evaluate(fn, ...args) {
  for (let attempt = 0; ; ++attempt) {
    try {
      return await page.evaluate(fn, ...args);
    } catch (error) {
      const moved = /context was destroyed|navigation|Cannot find context/i.test(error.message);
      if (!moved || attempt >= 20) throw error;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
}

// A pixel of the program's picture as a point of the page: the canvas is scaled to fit the page.
async function canvasPointOnPage(x, y) {
  return evaluate((px, py) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    return { x: box.left + (px + 0.5) * box.width / canvas.width,
             y: box.top + (py + 0.5) * box.height / canvas.height };
  }, x, y);
}

const commands = {
  async begin() {
    await closeContext();
    await testContext();
    return null;
  },
  async end() {
    await closeContext();
    return null;
  },
  async open({ site, query = '', audio = 'allowed', failing = {}, phone = null, keep = false,
                offline = false }) {
    let address = lastAddress;
    if (!offline) {
      const { url, fail } = await startServer(site);
      await fail(failing);
      address = `${url}/index.html${query}`;
    }
    await newPage(keep);
    if (phone) await commands.phone(phone);
    await page.evaluateOnNewDocument(`window.__probeOptions = ${JSON.stringify({ audio })};`);
    await page.evaluateOnNewDocument(probeScript);
    lastAddress = address;
    // Without waiting for the page's scripts: a test may hold one back for ever.
    await page.goto(address, { waitUntil: 'domcontentloaded' });
    return { url: address };
  },
  async phone({ width, height, mobile = true }) {
    const cdp = await session();
    await cdp.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: mobile ? 2 : 1, mobile,
      screenOrientation: width > height ? { type: 'landscapePrimary', angle: 90 }
                                        : { type: 'portraitPrimary', angle: 0 } });
    await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: mobile, maxTouchPoints: 5 });
    return null;
  },
  async use({ index }) {
    page = kept[index];
    await page.bringToFront();
    return null;
  },
  async stop_server() {
    if (server) {
      const child = server.child;
      const ended = new Promise((resolve) => child.once('exit', resolve));
      child.kill();
      await ended;
      server = null;
    }
    return null;
  },
  async tap({ x, y, fingers = 1 }) {
    const cdp = await session();
    const points = Array.from({ length: fingers }, (_, id) => ({ x: x + 30 * id, y, id }));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    return { x, y };
  },
  async tap_canvas({ x, y }) {
    return commands.tap(await canvasPointOnPage(x, y));
  },
  async tap_element({ selector }) {
    const at = await evaluate((chosen) => {
      const box = document.querySelector(chosen).getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    }, selector);
    return commands.tap(at);
  },
  async layout() {
    return evaluate(() => {
      const rect = (element) => {
        const box = element.getBoundingClientRect();
        return { left: box.left, top: box.top, width: box.width, height: box.height };
      };
      const strip = document.getElementById('keys');
      return {
        viewport: { width: window.innerWidth, height: window.innerHeight },
        scroll: { width: document.documentElement.scrollWidth,
                  height: document.documentElement.scrollHeight,
                  bodyWidth: document.body.scrollWidth, bodyHeight: document.body.scrollHeight },
        canvas: rect(document.getElementById('canvas')),
        strip: getComputedStyle(strip).display === 'none' ? null : rect(strip),
        buttons: Array.from(strip.querySelectorAll('button'), (button) => ({
          name: button.getAttribute('aria-label') || button.textContent, ...rect(button) })),
        coarse: window.matchMedia('(pointer: coarse)').matches,
        viewportMeta: document.querySelector('meta[name=viewport]').content,
        touchAction: getComputedStyle(document.body).touchAction,
      };
    });
  },
  async installability() {
    const own = await browser.browser.defaultBrowserContext().newPage();
    try {
      await own.goto(page.url(), { waitUntil: 'load' });
      const cdp = await own.createCDPSession();
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      const manifest = await cdp.send('Page.getAppManifest');
      // Nothing of the visit kept in the profile the next tests' contexts start from.
      await cdp.send('Storage.clearDataForOrigin',
                     { origin: new URL(page.url()).origin, storageTypes: 'all' });
      await cdp.send('Network.clearBrowserCache');
      return { errors: installabilityErrors.map((e) => e.errorId + ' ' +
                                                       JSON.stringify(e.errorArguments || [])),
               url: manifest.url || '',
               manifestErrors: (manifest.errors || []).map((e) => e.message) };
    } finally {
      await own.close();
    }
  },
  async failing({ failing }) {
    await server.fail(failing);
    return null;
  },
  async script_page({ scripts }) {
    await newPage();
    for (const file of scripts) await page.addScriptTag({ content: fs.readFileSync(file, 'utf8') });
    return null;
  },
  async evaluate({ expression }) {
    return page.evaluate(expression);
  },
  async press({ keys }) {
    const held = keys.slice(0, -1);
    for (const key of held) await page.keyboard.down(key);
    await page.keyboard.press(keys[keys.length - 1]);
    for (const key of held.reverse()) await page.keyboard.up(key);
    return null;
  },
  async click({ selector }) {
    await page.click(selector);
    return null;
  },
  async click_canvas({ x, y }) {
    const at = await canvasPointOnPage(x, y);
    await page.mouse.click(at.x, at.y);
    return at;
  },
  async canvas({ unless = null }) {
    return evaluate((skipHash) => {
      const canvas = document.getElementById('canvas');
      const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      const hash = window.__hashPixels(image.data);
      if (hash === skipHash) return { hash, width: canvas.width, height: canvas.height };
      let text = '';
      const bytes = image.data;
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return { hash, width: canvas.width, height: canvas.height, rgba: btoa(text) };
    }, unless);
  },
  async state() {
    return evaluate(() => ({
      program: window.newcomer ? { state: window.newcomer.state,
                                   exitStatus: window.newcomer.exitStatus,
                                   abort: window.newcomer.abort,
                                   log: window.newcomer.log,
                                   startFailure: window.newcomer.startFailure,
                                   startedAt: window.newcomer.startedAt,
                                   startedAtDate: window.newcomer.startedAtDate } : null,
      title: document.title,
      status: (document.getElementById('status') || {}).textContent || '',
      alert: Array.from(document.querySelectorAll('[role=alert]'), (e) => e.textContent).join(' '),
      focused: document.activeElement ? document.activeElement.tagName.toLowerCase() + ': ' +
                                        document.activeElement.textContent : '',
      fullscreen: Boolean(document.fullscreenElement),
      hidden: document.hidden,
      presents: window.__probe.presents.length,
    }));
  },
  async audio() {
    return evaluate(() => ({
      contexts: window.__probe.contexts,
      starts: window.__probe.starts.map(({ channels, ...rest }) => ({ ...rest,
                                                                     channels: channels.length })),
      stops: window.__probe.stops,
    }));
  },
  async samples({ index }) {
    return evaluate((i) => {
      const start = window.__probe.starts[i];
      const frames = start.frames;
      const count = start.channels.length;
      const interleaved = new Int16Array(frames * count);
      for (let c = 0; c < count; ++c) {
        const channel = start.channels[c];
        for (let f = 0; f < frames; ++f) interleaved[f * count + c] = channel[f];
      }
      const bytes = new Uint8Array(interleaved.buffer);  // little-endian, as the device's
      let text = '';
      for (let j = 0; j < bytes.length; j += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(j, j + 0x8000));
      return btoa(text);
    }, index);
  },
  async hide() {
    otherTab = await (await testContext()).newPage();
    await otherTab.bringToFront();
    await page.waitForFunction(() => document.hidden, { polling: 50, timeout: 20000 });
    return null;
  },
  async show() {
    await page.bringToFront();
    if (otherTab) { await otherTab.close(); otherTab = null; }
    await page.waitForFunction(() => !document.hidden, { polling: 50, timeout: 20000 });
    return null;
  },
  async cpu({ ms }) {
    const pids = processTree(browser.browser.process().pid);
    const before = cpuTicks(pids);
    const started = process.hrtime.bigint();
    await new Promise((resolve) => setTimeout(resolve, ms));
    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    return { percent: (cpuTicks(pids) - before) / seconds, processes: pids.length };
  },
  async presents() {
    return evaluate(() => window.__probe.presents);
  },
  async told() {
    return evaluate(() => Array.from(document.querySelectorAll('#narration span'), (message) => ({
      text: message.textContent, cutShort: message.dataset.cutShort === 'true' })));
  },
  async ax() {
    const session = await page.createCDPSession();
    try {
      const { nodes } = await session.send('Accessibility.getFullAXTree');
      const byId = new Map(nodes.map((node) => [node.nodeId, node]));
      const property = (node, name) => {
        const found = (node.properties || []).find((p) => p.name === name);
        return found ? found.value.value : undefined;
      };
      // The nodes a screen reader sees: an ignored node's children take its place.
      const shown = (node) => {
        if (!node || node.role?.value === 'InlineTextBox') return [];
        const children = (node.childIds || []).flatMap((id) => shown(byId.get(id)));
        if (node.ignored) return children;
        const out = { role: node.role?.value || '', name: node.name?.value || '', children };
        for (const name of ['selected', 'focused', 'checked']) {
          const value = property(node, name);
          if (value !== undefined) out[name] = value === true || value === 'true';
        }
        return [out];
      };
      return shown(nodes[0])[0];
    } finally {
      await session.detach();
    }
  },
  async axe() {
    if (!await evaluate(() => Boolean(window.axe))) {
      const script = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
      await page.addScriptTag({ path: script });
    }
    return evaluate(async () => {
      const results = await window.axe.run(document);
      return results.violations.map((v) => ({
        id: v.id, impact: v.impact, help: v.help,
        targets: v.nodes.map((node) => node.target.join(' ')) }));
    });
  },
  async quit() {
    await closeAll();
    return null;
  },
};

let queue = Promise.resolve();
const lines = readline.createInterface({ input: process.stdin });
lines.on('line', (line) => {
  queue = queue.then(async () => {
    let request = {};
    try {
      request = JSON.parse(line);
      const command = commands[request.cmd];
      if (!command) throw new Error('no command ' + request.cmd);
      const result = await command(request);
      process.stdout.write(JSON.stringify({ id: request.id, ok: true, result }) + '\n');
      if (request.cmd === 'quit') process.exit(0);
    } catch (error) {
      log('command', line.slice(0, 200), 'failed:', error.stack || error);
      process.stdout.write(JSON.stringify({ id: request.id, ok: false,
                                            error: String(error.message || error) }) + '\n');
    }
  });
});
lines.on('close', () => { queue.then(closeAll).then(() => process.exit(0)); });
for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP']) {
  process.on(signal, () => { closeAll().then(() => process.exit(0)); });
}
