// What the browser tests and the speed measurement share: the build folder
// served on 127.0.0.1, and Debian's Chromium (headless, SwiftShader WebGL 2)
// started through puppeteer-core.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const puppeteer = require("puppeteer-core");

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

// Serves the files of folder `root` by name only: no listing, nothing outside.
function serve(root) {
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

// Chromium with its profile in folder `profile`; `options.sound` lets the
// page's sound start without a gesture; `options.viewport` is the pages'.
function launch(profile, options = {}) {
  const autoplay = options.sound ? "no-user-gesture-required" : "document-user-activation-required";
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--no-first-run", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-quic", `--autoplay-policy=${autoplay}`,
                `--user-data-dir=${profile}`];
  // Chromium refuses to start as root without this; players never run it so.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: process.env.RG_CHROMIUM || "/usr/bin/chromium", args,
                            defaultViewport: options.viewport || null, protocolTimeout: 600000 });
}

module.exports = { serve, launch };
