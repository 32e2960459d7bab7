// Browser tests of the web build: serves build/web on 127.0.0.1, drives
// Debian's Chromium (headless, SwiftShader WebGL 2) through puppeteer-core and
// checks the page as a player meets it. Prints "N passed, N failed" and exits
// non-zero when a case fails. Usage: node run.cjs <build/web> <out folder>
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { serve, launch } = require("./browser.cjs");

const root = path.resolve(process.argv[2] || "build/web");
const outDir = path.resolve(process.argv[3] || path.join(root, "test-results"));
const viewport = { width: 360, height: 640, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true };
// Canvas pixels per CSS pixel: the device's ratio, at most two (the page's
// cap for denser phone screens).
const canvasRatio = (deviceScaleFactor) => Math.min(deviceScaleFactor, 2);

// A page (at `view`, else the phone viewport) whose console lines and errors
// are kept; `waitForLine(re)` resolves with the first line (past or future)
// that matches. `prepare(page)` runs before the page loads.
async function openPage(context, url, view, prepare) {
  const page = await context.newPage();
  if (view) await page.setViewport(view);
  if (prepare) await prepare(page);
  const lines = [];
  const waiters = [];
  page.errors = [];
  page.on("console", (msg) => {
    const text = msg.text();
    lines.push(text);
    for (const w of waiters.slice()) {
      if (w.re.test(text)) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(text);
      }
    }
  });
  page.on("pageerror", (err) => page.errors.push(String(err)));
  // Files the page asked for and did not get (a missing icon shows as a
  // console error in every player's browser).
  page.missing = [];
  page.on("response", (res) => { if (res.status() >= 400) page.missing.push(`${res.status()} ${res.url()}`); });
  page.lines = lines;
  page.waitForLine = (re, ms) => {
    const seen = lines.find((l) => re.test(l));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const w = { re, resolve };
      waiters.push(w);
      setTimeout(() => reject(new Error(`no console line matching ${re} within ${ms / 1000} s`)), ms);
    });
  };
  page.opened = Date.now();
  await page.goto(url, { waitUntil: "load", timeout: 120000 });
  return page;
}

// Evaluates `expression` in the page without counting as a player's
// gesture (puppeteer's own evaluate does count, which would let the page
// start its sound before any touch).
async function peek(page, expression) {
  if (!page.rgCdp) page.rgCdp = await page.createCDPSession();
  const r = await page.rgCdp.send("Runtime.evaluate",
                                  { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  if (r.exceptionDetails) throw new Error(`in the page: ${r.exceptionDetails.text} ${expression}`);
  return r.result.value;
}

async function waitForFrames(page, n, ms) {
  const until = Date.now() + ms;
  for (;;) {
    const frames = await peek(page, "window.rgFrames || 0").catch(() => 0);  // 0 while a reload runs
    if (frames >= n) return frames;
    if (Date.now() > until) throw new Error(`only ${frames} of ${n} frames within ${ms / 1000} s`);
    await sleep(100);
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function check(cond, what) {
  if (!cond) throw new Error(what);
}

// Distinct colours of a screenshot, counted in the page from the PNG.
async function countColours(page, png) {
  return (await columnLooks(page, png, 0, 1)).colours;
}

// What the canvas and the page's audio say about themselves.
async function canvasFacts(page) {
  return peek(page, `(() => {
    const canvas = document.getElementById("canvas");
    const ctx = canvas.getContext("webgl2");
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    return { width: canvas.width, height: canvas.height, dpr: window.devicePixelRatio,
             webgl2: !!ctx && !canvas.getContext("webgl"), renderer: ctx ? ctx.getParameter(ctx.RENDERER) : "",
             audio: audio ? audio.state : "none", frames: window.rgFrames || 0,
             activated: navigator.userActivation.hasBeenActive };
  })()`);
}

// Per column of a screenshot: whether every pixel is black; and the number
// of distinct colours between the fractions `from` and `to` of its width.
async function columnLooks(page, png, from, to) {
  return page.evaluate(async (b64, a, b) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const bmp = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bmp.width, bmp.height);
    const g = c.getContext("2d");
    g.drawImage(bmp, 0, 0);
    const px = g.getImageData(0, 0, bmp.width, bmp.height).data;
    const black = [];
    const seen = new Set();
    for (let x = 0; x < bmp.width; ++x) {
      let allBlack = true;
      const inside = x >= a * bmp.width && x < b * bmp.width;
      for (let y = 0; y < bmp.height; ++y) {
        const i = (y * bmp.width + x) * 4;
        if (px[i] | px[i + 1] | px[i + 2]) allBlack = false;
        if (inside) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      }
      black.push(allBlack);
    }
    return { width: bmp.width, black, colours: seen.size };
  }, png.toString("base64"), from, to);
}

// Makes the page believe its tab was hidden (or shown again), as a switch
// to another tab does: the document's visibility and its event.
async function setTabHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

async function shot(page, name) {
  const png = await page.screenshot({ type: "png" });
  fs.writeFileSync(path.join(outDir, name), png);
  return png;
}

// Taps a point given as fractions of the canvas, as a finger would; `ends`
// "touchCancel" is a touch the phone takes away (a system gesture).
async function tap(page, fx, fy, ends = "touchEnd") {
  const box = await (await page.$("#canvas")).boundingBox();
  const x = box.x + box.width * fx;
  const y = box.y + box.height * fy;
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  await new Promise((r) => setTimeout(r, 120));
  await cdp.send("Input.dispatchTouchEvent", { type: ends, touchPoints: [] });
}

// Sizes of the files a player downloads, raw and gzip-compressed (as a web
// server sends them).
function transferSizes() {
  const sizes = {};
  for (const ext of ["wasm", "data", "js"]) {
    const bytes = fs.readFileSync(path.join(root, `rearguard.${ext}`));
    sizes[ext] = { raw: bytes.length, gzip: zlib.gzipSync(bytes).length };
  }
  return sizes;
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(root);
  const base = `http://127.0.0.1:${server.address().port}/rearguard.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rearguard-chromium-"));
  const browser = await launch(profile, { viewport });
  const figures = { sizes: transferSizes() };
  const results = [];
  async function run(name, body) {
    const start = Date.now();
    try {
      await body();
      results.push({ name, ok: true });
      console.log(`PASS ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    } catch (err) {
      results.push({ name, ok: false });
      console.log(`FAIL ${name}: ${err.message}`);
    }
  }

  await run("garage first frame draws", async () => {
    const page = await openPage(browser, base);
    await waitForFrames(page, 30, 90000);
    const gl = await canvasFacts(page);
    check(gl.webgl2, "the canvas has no WebGL 2 context");
    const want = [viewport.width * canvasRatio(viewport.deviceScaleFactor),
                  viewport.height * canvasRatio(viewport.deviceScaleFactor)];
    check(gl.width === want[0] && gl.height === want[1],
          `canvas is ${gl.width}x${gl.height} pixels, not the viewport's ${want[0]}x${want[1]}`);
    const colours = await countColours(page, await shot(page, "garage.png"));
    check(colours >= 500, `the garage screenshot has only ${colours} colours`);
    check(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
    check(page.missing.length === 0, `the page asked for files the server lacks: ${page.missing.join("; ")}`);
    const t = await page.evaluate(async () => {
      const res = {};
      for (const e of performance.getEntriesByType("resource")) {
        const ext = e.name.split(".").pop();
        res[ext] = { start: e.startTime, end: e.responseEnd, bytes: e.transferSize };
      }
      // The module compiled again on its own: the compile share of the start.
      const bytes = await (await fetch("rearguard.wasm")).arrayBuffer();
      const before = performance.now();
      await WebAssembly.compile(bytes);
      return { times: window.rgTimes, res, compileMs: performance.now() - before };
    });
    figures.garage = { canvas: `${gl.width}x${gl.height}`, renderer: gl.renderer, colours,
                       wasmDownloadedMs: Math.round(t.res.wasm.end), dataDownloadedMs: Math.round(t.res.data.end),
                       wasmCompileMs: Math.round(t.compileMs),
                       runtimeReadyMs: Math.round(t.times.runtimeReady),
                       firstFrameMs: Math.round(t.times.firstFrame),
                       contentLoadMs: Math.round(t.times.firstFrame - t.times.runtimeReady) };
    await page.close();
  });

  await run("level 1 autoplay wins and prints its summary; a link cannot name files", async () => {
    // A file option in the address would overwrite the saved progress
    // (the next case reads it back).
    const page = await openPage(browser, `${base}?level=1&autoplay&seed=1&report=/data/prefs.sqlite3`);
    const line = await page.waitForLine(/^level=1 result=\w+/, 400000);
    check(/result=won/.test(line), `the battle ended: ${line}`);
    check(page.lines.some((l) => /ignoring 'report'/.test(l)), "the address's report option was not refused");
    check(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
    // Wall time from the first frame to the game's end, against the game
    // time it ran (and that of the same run headless on the desktop).
    const ran = await page.waitForLine(/ran \d+ frames \(([\d.]+) game seconds\)/, 60000);
    let times = await peek(page, "window.rgTimes");
    for (const until = Date.now() + 10000; !times.gameEnded && Date.now() < until; await sleep(100)) {
      times = await peek(page, "window.rgTimes");
    }
    check(times.gameEnded, "the page was not told that the game ended");
    const wall = (times.gameEnded - times.firstFrame) / 1000;
    const [, frames, game] = /ran (\d+) frames \(([\d.]+) game seconds/.exec(ran).map(Number);
    const headless = Number(process.env.RG_HEADLESS_LEVEL1_SECONDS) || null;
    figures.autoplay = { line, wallSeconds: +wall.toFixed(2), fps: +(frames / wall).toFixed(1), gameSeconds: game,
                         headlessGameSeconds: headless, ratio: +(wall / (headless || game)).toFixed(2) };
    await page.close();
  });

  await run("after a reload the garage shows level 2", async () => {
    const page = await openPage(browser, base);
    const line = await page.waitForLine(/^.*garage: level \d+/, 90000);
    check(/garage: level 2\b/.test(line), `the garage came up with ${line}`);
    await waitForFrames(page, 10, 60000);
    await shot(page, "garage-level2.png");
    await page.close();
  });

  await run("a save IndexedDB refuses is told and not made; the reload finds the level before", async () => {
    // Every write to IndexedDB fails, as on a full quota.
    const refuse = (page) => page.evaluateOnNewDocument(() => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      };
    });
    // Each page is closed whatever happens: an open one keeps the save's
    // lock, and every case after it would wait for it.
    const page = await openPage(browser, `${base}?level=2&autoplay&seed=1`, null, refuse);
    try {
      const end = await page.waitForLine(/level 2 (won|lost):.*level is now \d+/, 400000);
      check(/level 2 won:/.test(end), `the battle was lost: ${end}`);
      check(/level is now 2\b/.test(end), `the refused win was taken as stored: ${end}`);
      check(page.lines.some((l) => /told the player: Could not save: nothing changed/.test(l)),
            "the player was not told that nothing was saved");
      check(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
    } finally {
      await page.close();
    }
    const next = await openPage(browser, base);
    try {
      const line = await next.waitForLine(/^.*garage: level \d+/, 90000);
      check(/garage: level 2\b/.test(line), `after the reload the garage came up with ${line}`);
      check(!next.lines.some((l) => /prefs: .*(damaged|unusable|checksum)/.test(l)), "the save was found damaged");
    } finally {
      await next.close();
    }
  });

  await run("the canvas fills every viewport; a landscape one shows the portrait game centred", async () => {
    const page = await openPage(browser, base);
    await waitForFrames(page, 10, 90000);
    const shapes = [
      { width: 412, height: 915, deviceScaleFactor: 2.625 },  // a tall, dense phone: two pixels a CSS pixel
      { width: 393, height: 851, deviceScaleFactor: 1.75 },   // a fractional ratio
      { width: 768, height: 1024, deviceScaleFactor: 2 },     // a 3:4 tablet: no bars yet
      { width: 1280, height: 720, deviceScaleFactor: 1 },     // a landscape desktop window
      { width: 900, height: 900, deviceScaleFactor: 1.5 },    // square
    ];
    for (const shape of shapes) {
      await page.setViewport({ ...viewport, ...shape });
      const pw = Math.floor(shape.width * canvasRatio(shape.deviceScaleFactor));
      const ph = Math.floor(shape.height * canvasRatio(shape.deviceScaleFactor));
      const seen = await page.waitForLine(new RegExp(`\\bdisplay: ${pw}x${ph} pixels`), 20000).catch(() => null);
      if (!seen) {
        const f = await canvasFacts(page);
        throw new Error(`${shape.width}x${shape.height}@${shape.deviceScaleFactor}: the game saw no ` +
                        `${pw}x${ph} display (the canvas is ${f.width}x${f.height})`);
      }
      await waitForFrames(page, (await canvasFacts(page)).frames + 10, 30000);
      // The game's width: the whole display, or a centred 3:4 strip.
      const gameW = pw > ph * 0.75 ? Math.round(ph * 0.75) : pw;
      const left = Math.floor((pw - gameW) / 2);
      const name = `viewport-${shape.width}x${shape.height}.png`;
      const cols = await columnLooks(page, await shot(page, name), left / pw, (left + gameW) / pw);
      // In the screenshot's columns (it may round the canvas's size), 2 apart
      // from where the game meets a bar.
      const from = Math.round((left / pw) * cols.width), to = Math.round(((left + gameW) / pw) * cols.width);
      const bars = cols.black.slice(0, Math.max(from - 2, 0)).concat(cols.black.slice(to + 2));
      check(bars.every((b) => b), `${name}: the bars beside the game are not black`);
      check(!cols.black[from + 2] && !cols.black[to - 3], `${name}: the game does not reach its edges`);
      check(cols.colours >= 500, `${name}: the game shows only ${cols.colours} colours`);
    }
    // A phone held sideways (and only a phone) asks, in the bar beside the
    // strip, to be turned upright.
    const turnHint = () => peek(page, `(() => {
      const r = document.getElementById("turn").getBoundingClientRect();
      return { shown: r.width > 0 && r.height > 0, right: r.right, strip: (innerWidth - innerHeight * 0.75) / 2 };
    })()`);
    check(!(await turnHint()).shown, "the hint to turn the phone shows on a desktop window or a square page");
    await page.setViewport({ ...viewport, width: 844, height: 390, deviceScaleFactor: 2 });
    const sideways = await turnHint();
    check(sideways.shown && sideways.right <= sideways.strip + 1,
          `on a phone held sideways the hint to turn it ${sideways.shown ? "runs into the game" : "is not shown"}`);
    await page.setViewport({ ...viewport, width: 390, height: 844, deviceScaleFactor: 2 });
    check(!(await turnHint()).shown, "the hint to turn the phone stays after it was turned upright");
    check(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
    await page.close();
  });

  await run("the phone's safe area reaches the game", async () => {
    const page = await openPage(browser, base);
    await waitForFrames(page, 10, 90000);
    const cdp = await page.createCDPSession();
    // A notch of 40 and a gesture bar of 20 CSS pixels, at a ratio of 1.5.
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 40, bottom: 20, left: 0, right: 0 } });
    await page.waitForLine(/\bdisplay: 540x960 pixels, safe-area insets 0,30,0,60\b/, 20000);
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 0, bottom: 0, left: 0, right: 0 } });
    await page.waitForLine(/\bdisplay: 540x960 pixels, safe-area insets 0,0,0,0\b/, 20000);
    check(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
    await page.close();
  });

  await run("a tap on START starts a battle, with sound from that first tap; a cancelled touch taps nothing", async () => {
    // A new player (a context of its own, so no saved progress): the garage
    // asks for a tap on START and nothing else covers it.
    const context = await browser.createBrowserContext();
    const page = await openPage(context, base);
    await waitForFrames(page, 30, 90000);
    await page.waitForLine(/garage: level 1\b/, 60000);
    const before = await canvasFacts(page);
    check(!before.activated, "the page counts a gesture before any touch");
    check(before.audio === "suspended", `before any touch the sound is ${before.audio}, not suspended`);
    // A swipe home from the screen's bottom edge starting on START: the phone
    // takes the touch away, which taps nothing.
    await tap(page, 0.5, 0.95, "touchCancel");
    await waitForFrames(page, before.frames + 40, 30000);
    check(!page.lines.some((l) => /scene '(clear|battle)' loaded/.test(l)), "a cancelled touch on START started a battle");
    await tap(page, 0.5, 0.95);
    await page.waitForLine(/scene 'battle' loaded/, 60000);
    const until = Date.now() + 10000;
    while ((await canvasFacts(page)).audio !== "running") {
      check(Date.now() < until, "the first touch did not start the sound");
      await sleep(100);
    }
    await waitForFrames(page, (await canvasFacts(page)).frames + 60, 90000);
    const colours = await countColours(page, await shot(page, "battle.png"));
    check(colours >= 500, `the battle screenshot has only ${colours} colours`);

    // Hidden, the game ticks no frame and its sound stops; shown, both resume.
    await setTabHidden(page, true);
    await sleep(500);
    const hiddenAt = await canvasFacts(page);
    await sleep(1500);
    const stillHidden = await canvasFacts(page);
    check(stillHidden.frames === hiddenAt.frames, `a hidden tab ticked ${stillHidden.frames - hiddenAt.frames} frames`);
    check(stillHidden.audio === "suspended", `a hidden tab's sound is ${stillHidden.audio}`);
    await setTabHidden(page, false);
    await waitForFrames(page, stillHidden.frames + 30, 30000);
    check((await canvasFacts(page)).audio === "running", "the sound did not come back with the tab");
    check(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
    await context.close();
  });

  await run("in a landscape viewport START answers a tap on the centred game", async () => {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, base, { ...viewport, width: 1280, height: 720, deviceScaleFactor: 1 });
    await waitForFrames(page, 30, 90000);
    await page.waitForLine(/garage: level 1\b/, 60000);
    await tap(page, 0.5, 0.95);  // the strip is centred: the middle of the page is START's
    await page.waitForLine(/scene 'battle' loaded/, 60000);
    check(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
    await context.close();
  });

  await run("a second tab waits for the first to close before it reads the save", async () => {
    // Both tabs would write their own copy of the save over the other's.
    const first = await openPage(browser, base);
    await waitForFrames(first, 10, 90000);
    const second = await openPage(browser, base);
    await second.waitForLine(/open in another tab/, 20000);
    const status = await peek(second, "document.getElementById('status').textContent");
    check(/another tab/.test(status), `the second tab says "${status}"`);
    check((await peek(second, "window.rgFrames || 0")) === 0, "the second tab started while the first was open");
    await first.close();
    await waitForFrames(second, 10, 90000);
    check(second.errors.length === 0, `page errors: ${second.errors.join("; ")}`);
    await second.close();
  });

  // Presses back until the garage quits (a panel open at the start closes
  // first); `press` is one press of the back key.
  async function backUntilQuit(page, press) {
    for (let i = 0; i < 4; ++i) {
      await press();
      const quit = await page.waitForLine(/garage: back with no panel open, quitting/, 5000).catch(() => null);
      if (quit) return;
    }
    throw new Error("the back key never reached the garage");
  }

  await run("Escape in the garage ends the game and a tap restarts it", async () => {
    const page = await openPage(browser, base);
    await waitForFrames(page, 30, 90000);
    await page.waitForLine(/garage: level \d+/, 60000);
    await backUntilQuit(page, () => page.keyboard.press("Escape"));
    await page.waitForFunction(() => /play again/i.test(document.getElementById("status").textContent),
                               { timeout: 10000 });
    const reloaded = page.waitForNavigation({ waitUntil: "load", timeout: 60000 });
    await tap(page, 0.5, 0.5);
    await reloaded;
    await waitForFrames(page, 10, 90000);
    check(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
    await page.close();
  });

  await run("the browser's back gesture is the back key; in the garage it leaves the page", async () => {
    const page = await openPage(browser, base);
    await waitForFrames(page, 30, 90000);
    await page.waitForLine(/garage: level \d+/, 60000);
    await backUntilQuit(page, async () => {
      await page.keyboard.press("Shift");  // a gesture: the page arms its history entry
      await page.evaluate(() => history.back());
    });
    await page.waitForFunction(() => location.href === "about:blank", { timeout: 10000 })
      .catch(() => { throw new Error(`after quitting the page stayed at ${page.url()}`); });
    await page.close();
  });

  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  console.log(`figures: ${JSON.stringify(figures)}`);
  const passed = results.filter((r) => r.ok).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(passed === results.length ? 0 : 1);
}

main().catch((err) => {
  console.log(`FAIL harness: ${err.stack || err}`);
  console.log("0 passed, 1 failed");
  process.exit(1);
});
