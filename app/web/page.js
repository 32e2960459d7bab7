// The page's side of the browser build, run before the game starts:
// the query string becomes the command line, the data folder is loaded from
// IndexedDB (by one page at a time), the phone's safe area reaches the game,
// a player's gesture starts the sound, a hidden tab silences it, the
// browser's back gesture becomes the back key, a touch the phone takes away
// taps nothing, and the end of the game offers a restart. Load times are
// recorded for the browser tests (window.rgTimes; the game adds firstFrame
// and counts frames in window.rgFrames).
(function () {
  var times = (window.rgTimes = window.rgTimes || {});
  times.scriptStart = performance.now();

  // ?level=3&autoplay&seed=1  ->  --level=3 --autoplay --seed=1
  // A link may only choose what is played: options that name files (where
  // screenshots, traces or records are written, the data folder, another
  // content tree) stay off the URL, so no link can overwrite saved progress.
  var DATA_DIR = "/data";
  var FROM_URL = ["level", "levels", "autoplay", "bot", "seed", "scene", "lang", "frames",
                  "dev", "services", "safe-area"];
  var args = ["--data-dir=" + DATA_DIR];
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (FROM_URL.indexOf(key) < 0) {
      console.warn("ignoring '" + key + "' in the address: not an option a link may set");
      return;
    }
    args.push(value === "" ? "--" + key : "--" + key + "=" + value);
  });
  Module["arguments"] = args;

  // One page at a time: each page keeps the data folder in its own memory
  // and writes it whole to IndexedDB, so a second tab would overwrite the
  // first one's progress with its own (and the reverse). A second page
  // waits, saying so, and starts once the first has gone.
  function withTheSaveToItself(then) {
    if (!navigator.locks) {
      then();
      return;
    }
    var said = false;
    var waiting = setInterval(function () {
      said = true;
      console.warn("rearguard is open in another tab; waiting for it to close");
      if (Module.setStatus) Module.setStatus("Rearguard is open in another tab. Close it to play here.");
    }, 1000);
    navigator.locks.request("rearguard-save", function () {
      clearInterval(waiting);
      if (said && Module.setStatus) Module.setStatus("Loading…");
      then();
      return new Promise(function () {});  // held for as long as this page lives
    });
  }

  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency("rg-data");
    // A missing or unreadable IndexedDB store leaves the folder empty: the
    // game then starts fresh, as with a missing save file on a desktop.
    withTheSaveToItself(function () {
      FS.syncfs(true, function (err) {
        if (err) console.warn("reading saved data from IndexedDB failed:", err);
        times.dataLoaded = performance.now();
        removeRunDependency("rg-data");
      });
    });
  });
  // The game's exports answer only once the module runs.
  var running = false;
  function callGame(name) {
    if (running && Module[name]) Module[name].apply(null, Array.prototype.slice.call(arguments, 1));
  }
  Module["onRuntimeInitialized"] = function () {
    running = true;
    times.runtimeReady = performance.now();
    if (Module.setStatus) Module.setStatus("");
  };

  // SDL's audio context; browsers create it suspended until a gesture.
  function audioContext() {
    return Module["SDL2"] && Module["SDL2"].audioContext;
  }

  // The back gesture pops a history entry the page keeps pushed; each pop is
  // one press of the back key. Browsers skip entries pushed without a
  // gesture when going back, so the entry is pushed (again) from the
  // player's next tap or key, after each pop.
  var backArmed = false;
  var lastBack = -Infinity;
  window.addEventListener("popstate", function () {
    if (!backArmed) return;
    backArmed = false;
    lastBack = performance.now();
    callGame("_rg_web_back");
  });

  // What every gesture does: starts the sound (each time until it plays,
  // as a refused start waits for the next gesture) and arms the back gesture.
  // These events are the ones browsers count as a player's activation.
  function onGesture() {
    var ctx = audioContext();
    // A refused (or cut short) start just waits for the next gesture.
    if (ctx && ctx.state === "suspended" && !document.hidden) ctx.resume().catch(function () {});
    if (!backArmed) {
      backArmed = true;
      history.pushState({ rearguard: true }, "");
    }
  }
  ["touchend", "pointerup", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, onGesture, { capture: true, passive: true });
  });

  // A touch the phone or the browser took away (a system gesture from the
  // screen's edge, the browser's own) is cancelled, not lifted, and must not
  // tap the button under it. SDL reports both alike; this listener runs
  // before SDL's (it captures) and names the cancelled fingers to the game.
  window.addEventListener("touchcancel", function (event) {
    for (var i = 0; i < event.changedTouches.length; ++i) {
      callGame("_rg_web_touch_cancelled", event.changedTouches[i].identifier);
    }
  }, { capture: true, passive: true });

  // The game itself pauses while the tab is hidden (SDL tells it); the sound
  // stops with it and comes back with the tab.
  document.addEventListener("visibilitychange", function () {
    var ctx = audioContext();
    if (!ctx) return;
    var change = document.hidden ? (ctx.state === "running" && ctx.suspend())
                                 : (ctx.state === "suspended" && ctx.resume());
    if (change) change.catch(function () {});
  });

  // The safe area changed (a phone turned, the browser's bars moved): the
  // game reads the display again. Resizes of the page reach it through SDL.
  var safeArea = document.getElementById("safe-area");
  if (safeArea && window.ResizeObserver) {
    new ResizeObserver(function () {
      callGame("_rg_web_display_changed");
    }).observe(safeArea, { box: "border-box" });
  }

  // A new pixel ratio with the same page size (the window moved to another
  // screen) fires no resize, yet the canvas needs its pixels again: SDL's
  // resize handler reads the ratio, so it is handed a resize.
  function watchPixelRatio() {
    var query = window.matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
    query.addEventListener("change", function () {
      window.dispatchEvent(new Event("resize"));
      watchPixelRatio();
    }, { once: true });
  }
  if (window.matchMedia) watchPixelRatio();

  // The game ended (the back key in the garage quits it, as on a phone, or a
  // run with a fixed length finished). Right after the back gesture the
  // player meant to leave, so the page goes back; otherwise a tap restarts.
  Module["onGameEnded"] = function (code) {
    times.gameEnded = performance.now();
    if (times.gameEnded - lastBack < 2000 && history.length > 1) {
      history.back();
      return;
    }
    if (Module.setStatus) Module.setStatus(code === 0 ? "Tap to play again" : "Rearguard stopped. Tap to restart");
    window.addEventListener("pointerup", function () { location.reload(); }, { once: true });
  };
})();
