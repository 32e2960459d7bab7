// The page's side of the browser build, run before the game starts:
// the query string becomes the command line, the data folder is loaded from
// IndexedDB, the browser's back gesture becomes the back key, and load times
// are recorded for the browser tests (window.rgTimes; the game adds
// firstFrame and counts frames in window.rgFrames).
(function () {
  var times = (window.rgTimes = window.rgTimes || {});
  times.scriptStart = performance.now();

  // ?level=3&autoplay&seed=1  ->  --level=3 --autoplay --seed=1
  // The data folder is the page's own, so it cannot be moved from the URL.
  var DATA_DIR = "/data";
  var args = ["--data-dir=" + DATA_DIR];
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (!/^[a-z][a-z-]*$/.test(key) || key === "data-dir") return;
    args.push(value === "" ? "--" + key : "--" + key + "=" + value);
  });
  Module["arguments"] = args;

  Module["preRun"] = [].concat(Module["preRun"] || [], function () {
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency("rg-data");
    // A missing or unreadable IndexedDB store leaves the folder empty: the
    // game then starts fresh, as with a missing save file on a desktop.
    FS.syncfs(true, function (err) {
      if (err) console.warn("reading saved data from IndexedDB failed:", err);
      times.dataLoaded = performance.now();
      removeRunDependency("rg-data");
    });
  });
  Module["onRuntimeInitialized"] = function () {
    times.runtimeReady = performance.now();
    if (Module.setStatus) Module.setStatus("");
  };

  // The back gesture pops a history entry we keep pushed; each pop is one
  // press of the back key.
  history.pushState({ rearguard: true }, "");
  window.addEventListener("popstate", function () {
    history.pushState({ rearguard: true }, "");
    if (Module["_rg_web_back"]) Module["_rg_web_back"]();
  });

})();
