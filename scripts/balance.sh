#!/usr/bin/env bash
# The balance report: plays one autoplay campaign per seed, in parallel, each
# with a fresh data folder, and writes
#   DIR/balance.csv  one row a battle of every campaign (the seed first)
#   DIR/balance.png  attempts per level, battle length per level and coins
#                    over battles: the median and the range across the seeds
# usage: scripts/balance.sh --out DIR --seeds A-B --battles N [--bot player|thrifty] [--jobs J]
set -euo pipefail
cd "$(dirname "$0")/.."

out="" seeds="" battles="" bot=player jobs=6
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --battles) battles="$2"; shift 2 ;;
    --bot) bot="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) echo "balance.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
if [ -z "$out" ] || ! [[ "$seeds" =~ ^[0-9]+-[0-9]+$ ]] || ! [[ "$battles" =~ ^[0-9]+$ ]] ||
   ! [[ "$bot" =~ ^(player|thrifty)$ ]] || ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/balance.sh --out DIR --seeds A-B --battles N [--bot player|thrifty] [--jobs J]" >&2
  exit 2
fi
first=${seeds%-*} last=${seeds#*-}

bash scripts/bootstrap.sh python3-matplotlib
game=build/release/app/rearguard
if [ ! -x "$game" ]; then
  cmake --preset release >/dev/null
  cmake --build build/release --target rearguard -j "$jobs"
fi

mkdir -p "$out/runs"
run_seed() {
  local seed=$1 data="$out/runs/data-$1"
  rm -rf "$data"
  "$game" --headless --autoplay --bot "$bot" --seed "$seed" --levels "$battles" \
    --data-dir "$data" --report "$out/runs/seed-$seed.csv" >"$out/runs/seed-$seed.log" 2>"$out/runs/seed-$seed.err" ||
    echo "balance.sh: seed $seed ended with code $?" >&2
}
for seed in $(seq "$first" "$last"); do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_seed "$seed" &
done
wait

{
  echo "seed,$(head -n1 "$out/runs/seed-$first.csv")"
  for seed in $(seq "$first" "$last"); do
    tail -n +2 "$out/runs/seed-$seed.csv" | sed "s/^/$seed,/"
  done
} >"$out/balance.csv"
# Debian's python, which has the matplotlib package installed above.
/usr/bin/python3 scripts/balance_plot.py "$out/balance.csv" "$out/balance.png" --title "bot: $bot, seeds $seeds"
echo "balance.sh: $(($(wc -l <"$out/balance.csv") - 1)) battles in $out/balance.csv, picture in $out/balance.png"
