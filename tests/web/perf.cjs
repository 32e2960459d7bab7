// Measures the web build's speed as a phone would run it: headless Chromium
// at a phone's viewport and pixel ratio, its main thread slowed by CDP's CPU
// throttling (4: a mid-range phone). For each scene it prints frames per
// second; the CPU milliseconds per frame of Chrome's renderer processes (the
// game's wasm, its JS and the WebGL calls it makes; the throttling
// busy-waits, so compare these at --throttle 1) and of its GPU process (the
// drawing: SwiftShader here, a GPU on a phone); the main thread's busy
// milliseconds per frame (all its tasks, from Chrome's own counters); and the
// game's own part of them (from the animation frame that resumes the game to
// its request for the next one).
// Usage: node perf.cjs <build/web> [--throttle N] [--seconds S]
//        [--view WxH@DPR ...] [--scene NAME ...] [--profile FILE] [--gl-calls] [--sound]
// --profile writes Chrome's CPU profile of each measured stretch (read it in
// DevTools; a build linked with --profiling-funcs names wasm functions) and
// prints the functions with the most self time. --gl-calls counts WebGL calls
// per frame (the counting costs time itself: figures of that run are not
// speeds). --sound lets the page's sound play from the start, as it does
// after a player's first touch.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve, launch } = require("./browser.cjs");

const SCENES = {
  garage: "",
  level1: "?level=1&autoplay&seed=1",
  level29: "?level=29&autoplay&seed=1",
};

function parseArgs(argv) {
  const o = { root: "build/web", throttle: 4, seconds: 6, views: [], scenes: [], profile: "", glCalls: false };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === "--throttle") o.throttle = Number(argv[++i]);
    else if (a === "--seconds") o.seconds = Number(argv[++i]);
    else if (a === "--view") o.views.push(argv[++i]);
    else if (a === "--scene") o.scenes.push(argv[++i]);
    else if (a === "--profile") o.profile = argv[++i];
    else if (a === "--gl-calls") o.glCalls = true;
    else if (a === "--sound") o.sound = true;
    else o.root = a;
  }
  if (!o.views.length) o.views = ["390x844@3", "360x640@3"];
  if (!o.scenes.length) o.scenes = Object.keys(SCENES);
  o.views = o.views.map((v) => {
    const m = /^(\d+)x(\d+)@([\d.]+)$/.exec(v);
    if (!m) throw new Error(`--view ${v}: not WxH@DPR`);
    return { width: +m[1], height: +m[2], deviceScaleFactor: +m[3], isMobile: true, hasTouch: true };
  });
  for (const s of o.scenes) if (!(s in SCENES)) throw new Error(`--scene ${s}: one of ${Object.keys(SCENES)}`);
  return o;
}

// Run in the page before its scripts: the game's part of each frame, timed
// from the animation frame that resumes it to its request for the next one,
// and (with --gl-calls) the WebGL calls made in between.
function pageProbe(countGl) {
  const frames = (window.rgPerf = { busy: [], gl: [], byName: {} });
  let resumedAt = 0;
  let calls = 0;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => {
    if (resumedAt) {
      frames.busy.push(performance.now() - resumedAt);
      frames.gl.push(calls);
    }
    resumedAt = 0;
    return raf((t) => {
      resumedAt = performance.now();
      calls = 0;
      cb(t);
    });
  };
  if (!countGl) return;
  const proto = WebGL2RenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof d.value !== "function") continue;
    const f = d.value;
    proto[name] = function () {
      ++calls;
      frames.byName[name] = (frames.byName[name] || 0) + 1;
      return f.apply(this, arguments);
    };
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => {
  const s = xs.slice().sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : 0;
};
const percentile = (xs, p) => {
  const s = xs.slice().sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(s.length * p))] : 0;
};

// Functions with the most self time in a CPU profile.
function topFunctions(profile, n) {
  const self = new Map();
  const dt = profile.timeDeltas;
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  let total = 0;
  for (let i = 0; i < profile.samples.length; ++i) {
    const node = byId.get(profile.samples[i]);
    const name = node.callFrame.functionName || `(${node.callFrame.url.split("/").pop() || "program"})`;
    const t = dt[i + 1] || 0;
    self.set(name, (self.get(name) || 0) + t);
    total += t;
  }
  return [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, n)
    .map(([name, us]) => `${(100 * us / total).toFixed(1).padStart(5)}% ${name}`);
}

// CPU seconds used so far by the browser's renderer processes (the page's
// main thread and its helpers) and by its GPU process (drawing).
async function processCpu(browserCdp) {
  const { processInfo } = await browserCdp.send("SystemInfo.getProcessInfo");
  const sum = (type) => processInfo.filter((p) => p.type === type).reduce((t, p) => t + p.cpuTime, 0);
  return { renderer: sum("renderer"), gpu: sum("GPU") };
}

async function measure(browser, base, view, scene, o) {
  const browserCdp = await browser.target().createCDPSession();
  const context = await browser.createBrowserContext();  // no saved progress
  const page = await context.newPage();
  await page.setViewport(view);
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: o.throttle });
  await cdp.send("Performance.enable");
  await page.evaluateOnNewDocument(pageProbe, o.glCalls);
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  const peek = async (expr) => (await cdp.send("Runtime.evaluate", { expression: expr, returnByValue: true })).result.value;
  await page.goto(base + SCENES[scene], { waitUntil: "load", timeout: 300000 });
  // The battle's first seconds (scene load, the first enemies): measured
  // from two seconds of frames on.
  for (const until = Date.now() + 300000; ; await sleep(200)) {
    if (((await peek("window.rgFrames")) || 0) >= 30) break;
    if (Date.now() > until) throw new Error(`${scene}: no 30 frames within 300 s`);
  }
  await sleep(2000);
  const metrics = async () => {
    const m = {};
    for (const { name, value } of (await cdp.send("Performance.getMetrics")).metrics) m[name] = value;
    return m;
  };
  if (o.profile) {
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 500 });
    await cdp.send("Profiler.start");
  }
  const before = { cpu: await processCpu(browserCdp), m: await metrics(), frames: await peek("window.rgFrames"), probe: await peek("window.rgPerf.busy.length"),
                   at: Date.now() };
  await sleep(o.seconds * 1000);
  const after = { cpu: await processCpu(browserCdp), m: await metrics(), frames: await peek("window.rgFrames"), at: Date.now() };
  let top = [];
  if (o.profile) {
    const { profile } = await cdp.send("Profiler.stop");
    const file = `${o.profile}-${scene}-${view.width}x${view.height}.cpuprofile`;
    fs.writeFileSync(file, JSON.stringify(profile));
    top = topFunctions(profile, 25);
  }
  const probe = await peek(`(() => { const p = window.rgPerf; return { busy: p.busy.slice(${before.probe}), gl: p.gl.slice(${before.probe}), byName: p.byName, frames: p.busy.length }; })()`);
  if (o.glCalls) {
    top = Object.entries(probe.byName).sort((a, b) => b[1] - a[1]).slice(0, 25)
      .map(([name, n]) => `${(n / probe.frames).toFixed(1).padStart(7)} per frame  ${name}`);
  }
  const times = await peek("window.rgTimes");
  const canvas = await peek("(() => { const c = document.getElementById('canvas'); return c.width + 'x' + c.height; })()");
  const sound = await peek("(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'");
  await context.close();
  const frames = after.frames - before.frames;
  const wall = (after.at - before.at) / 1000;
  const perFrame = (key) => +((1000 * (after.m[key] - before.m[key])) / frames).toFixed(2);
  return {
    view: `${view.width}x${view.height}@${view.deviceScaleFactor}`, scene, canvas, sound, frames,
    fps: +(frames / wall).toFixed(1),
    rendererCpuMsPerFrame: +((1000 * (after.cpu.renderer - before.cpu.renderer)) / frames).toFixed(2),
    gpuCpuMsPerFrame: +((1000 * (after.cpu.gpu - before.cpu.gpu)) / frames).toFixed(2),
    mainThreadMsPerFrame: perFrame("TaskDuration"), scriptMsPerFrame: perFrame("ScriptDuration"),
    gameMsMedian: +median(probe.busy).toFixed(2), gameMsP90: +percentile(probe.busy, 0.9).toFixed(2),
    glCallsPerFrame: o.glCalls ? median(probe.gl) : undefined,
    firstFrameMs: times && times.firstFrame ? Math.round(times.firstFrame) : undefined,
    summary: lines.find((l) => /^level=\d+ result=/.test(l)), top,
  };
}

async function main() {
  const o = parseArgs(process.argv.slice(2));
  const server = await serve(path.resolve(o.root));
  const base = `http://127.0.0.1:${server.address().port}/rearguard.html`;
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), "rearguard-perf-"));
  const browser = await launch(profileDir, { sound: o.sound });
  try {
    for (const view of o.views) {
      for (const scene of o.scenes) {
        const r = await measure(browser, base, view, scene, o);
        const { top, ...figures } = r;
        console.log(JSON.stringify(figures));
        for (const line of top) console.log(`  ${line}`);
      }
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profileDir, { recursive: true, force: true });
  }
}

main().catch((err) => {
  console.error(err.stack || err);
  process.exit(1);
});
