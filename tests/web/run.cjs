// Browser tests of the web build: serves build/web on 127.0.0.1, drives
// Debian's Chromium (headless, SwiftShader WebGL 2) through puppeteer-core and
// checks the page as a player meets it. Prints "N passed, N failed" and exits
// non-zero when a case fails. Usage: node run.cjs <build/web> <out folder>
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const root = path.resolve(process.argv[2] || "build/web");
const outDir = path.resolve(process.argv[3] || path.join(root, "test-results"));
const chromium = process.env.RG_CHROMIUM || "/usr/bin/chromium";
const viewport = { width: 360, height: 640, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true };

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

// Serves the build folder's files by name only: no listing, nothing outside.
function serve() {
  const server = http.createServer((req, res) => {
    const name = path.basename(decodeURIComponent(new URL(req.url, "http://x").pathname));
    const file = path.join(root, name);
    if (!name || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream",
                         "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function launch(profile) {
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-quic", "--autoplay-policy=user-gesture-required",
                `--user-data-dir=${profile}`];
  // Chromium refuses to start as root without this; players never run it so.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromium, args, defaultViewport: viewport,
                            protocolTimeout: 600000 });
}

// A page whose console lines and errors are kept; `waitForLine(re)` resolves
// with the first line (past or future) that matches.
async function openPage(context, url) {
  const page = await context.newPage();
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

async function waitForFrames(page, n, ms) {
  await page.waitForFunction((k) => (window.rgFrames || 0) >= k, { timeout: ms, polling: 100 }, n);
}

function check(cond, what) {
  if (!cond) throw new Error(what);
}

// Distinct colours of a screenshot, counted in the page from the PNG.
async function countColours(page, png) {
  return page.evaluate(async (b64) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const bmp = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bmp.width, bmp.height);
    const g = c.getContext("2d");
    g.drawImage(bmp, 0, 0);
    const px = g.getImageData(0, 0, bmp.width, bmp.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  }, png.toString("base64"));
}

async function shot(page, name) {
  const png = await page.screenshot({ type: "png" });
  fs.writeFileSync(path.join(outDir, name), png);
  return png;
}

// Taps a point given as fractions of the canvas, as a finger would.
async function tap(page, fx, fy) {
  const box = await (await page.$("#canvas")).boundingBox();
  const x = box.x + box.width * fx;
  const y = box.y + box.height * fy;
  const cdp = await page.createCDPSession();
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  await new Promise((r) => setTimeout(r, 120));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/rearguard.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rearguard-chromium-"));
  const browser = await launch(profile);
  const figures = {};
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
    const gl = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      // A canvas answers only for the kind of context it already has.
      const ctx = canvas.getContext("webgl2");
      return { webgl2: !!ctx && !canvas.getContext("webgl"), width: canvas.width, height: canvas.height,
               renderer: ctx ? ctx.getParameter(ctx.RENDERER) : "" };
    });
    check(gl.webgl2, "the canvas has no WebGL 2 context");
    check(gl.width >= viewport.width && gl.height > gl.width, `canvas is ${gl.width}x${gl.height}, not portrait`);
    const colours = await countColours(page, await shot(page, "garage.png"));
    check(colours >= 500, `the garage screenshot has only ${colours} colours`);
    check(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
    const t = await page.evaluate(() => {
      const res = {};
      for (const e of performance.getEntriesByType("resource")) {
        const ext = e.name.split(".").pop();
        res[ext] = { start: e.startTime, end: e.responseEnd, bytes: e.transferSize };
      }
      return { times: window.rgTimes, res };
    });
    figures.garage = { canvas: `${gl.width}x${gl.height}`, renderer: gl.renderer, colours,
                       downloadDoneMs: Math.round(Math.max(t.res.wasm.end, t.res.data.end)),
                       runtimeReadyMs: Math.round(t.times.runtimeReady),
                       firstFrameMs: Math.round(t.times.firstFrame) };
    await page.close();
  });

  await run("level 1 autoplay wins and prints its summary", async () => {
    const page = await openPage(browser, `${base}?level=1&autoplay&seed=1`);
    await waitForFrames(page, 1, 90000);
    const started = Date.now();
    const line = await page.waitForLine(/^level=1 result=\w+/, 400000);
    const wall = (Date.now() - started) / 1000;
    check(/result=won/.test(line), `the battle ended: ${line}`);
    check(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
    const game = Number((/time=([\d.]+)/.exec(line) || [])[1]);
    figures.autoplay = { line, wallSeconds: wall, gameSeconds: game, ratio: +(wall / game).toFixed(2) };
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

  await run("a touch on START starts a battle", async () => {
    // A new player (a context of its own, so no saved progress): the garage
    // asks for a tap on START and nothing else covers it.
    const context = await browser.createBrowserContext();
    const page = await openPage(context, base);
    await waitForFrames(page, 30, 90000);
    await page.waitForLine(/garage: level 1\b/, 60000);
    await tap(page, 0.5, 0.95);
    await page.waitForLine(/scene 'battle' loaded/, 60000);
    await waitForFrames(page, (await page.evaluate(() => window.rgFrames)) + 60, 90000);
    const colours = await countColours(page, await shot(page, "battle.png"));
    check(colours >= 500, `the battle screenshot has only ${colours} colours`);
    check(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
    await context.close();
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
