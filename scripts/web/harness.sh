# Sourced by the browser scripts (after env.sh): installs the harness's npm
# packages (puppeteer-core) once into the cache, keyed by the lockfile so the
# tree stays clean and a second run installs nothing, and finds Chromium.
# Sets RG_HARNESS_MODULES and RG_CHROMIUM; fails without a Chromium.
lock_hash="$(sha256sum tests/web/package-lock.json | cut -c1-16)"
harness="$RG_WEB_CACHE/harness-$lock_hash"
if [ ! -d "$harness/node_modules/puppeteer-core" ]; then
  rm -rf "$harness.tmp" && mkdir -p "$harness.tmp"
  cp tests/web/package.json tests/web/package-lock.json "$harness.tmp/"
  (cd "$harness.tmp" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  rm -rf "$harness" && mv "$harness.tmp" "$harness"
fi
RG_HARNESS_MODULES="$harness/node_modules"
RG_CHROMIUM="${RG_CHROMIUM:-$(command -v chromium || true)}"
if [ -z "$RG_CHROMIUM" ]; then
  echo "no chromium on PATH (run scripts/bootstrap-web.sh or set RG_CHROMIUM)" >&2
  exit 1
fi
export RG_CHROMIUM
