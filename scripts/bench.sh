#!/usr/bin/env bash
# Builds the release preset and runs every benchmark executable.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh release
for b in $(find build/release/bench -maxdepth 2 -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== $(basename "$b")"
  "$b" "$@"
done
