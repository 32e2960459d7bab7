#!/usr/bin/env python3
"""Draws the balance report's picture from balance.csv (scripts/balance.sh):
attempts per level, battle length per level and coins over battles, each as
the median across the seeds with the range from the lowest to the highest.
Also prints the attempts per level as a table."""
import argparse
import csv
import statistics
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def spread(values):
    return statistics.median(values), min(values), max(values)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("csv")
    ap.add_argument("png")
    ap.add_argument("--title", default="")
    args = ap.parse_args()

    rows = list(csv.DictReader(open(args.csv)))
    seeds = sorted({int(r["seed"]) for r in rows})
    attempts = defaultdict(lambda: defaultdict(int))  # level -> seed -> battles
    lengths = defaultdict(list)  # level -> game seconds of every battle
    coins = defaultdict(dict)  # battle -> seed -> coins after it
    for r in rows:
        level, seed = int(r["level"]), int(r["seed"])
        attempts[level][seed] += 1
        lengths[level].append(float(r["seconds"]))
        coins[int(r["battle"])][seed] = int(r["coins_after"])

    levels = sorted(attempts)
    fig, axes = plt.subplots(3, 1, figsize=(9, 11))
    fig.suptitle(args.title)

    ax = axes[0]
    # A seed that has not reached a level does not count for it.
    a = [spread(list(attempts[l].values())) for l in levels]
    ax.bar(levels, [m for m, _, _ in a], color="#4c78a8", label="median")
    ax.errorbar(levels, [m for m, _, _ in a], yerr=[[m - lo for m, lo, _ in a], [hi - m for m, _, hi in a]],
                fmt="none", ecolor="black", capsize=2, label="range")
    ax.set_xlabel("level")
    ax.set_ylabel("battles played at the level")
    ax.set_title("attempts per level")
    ax.legend()

    ax = axes[1]
    s = [spread(lengths[l]) for l in levels]
    ax.plot(levels, [m for m, _, _ in s], "o-", color="#f58518", label="median")
    ax.fill_between(levels, [lo for _, lo, _ in s], [hi for _, _, hi in s], color="#f58518", alpha=0.25, label="range")
    ax.axhline(120, color="grey", ls="--", lw=1)
    ax.axhline(150, color="red", ls="--", lw=1)
    ax.set_xlabel("level")
    ax.set_ylabel("game seconds")
    ax.set_title("battle length per level (every battle; lines at 120 s and 150 s)")
    ax.legend()

    ax = axes[2]
    battles = sorted(coins)
    c = [spread(list(coins[b].values())) for b in battles]
    ax.plot(battles, [m for m, _, _ in c], "-", color="#54a24b", label="median")
    ax.fill_between(battles, [lo for _, lo, _ in c], [hi for _, _, hi in c], color="#54a24b", alpha=0.25, label="range")
    ax.set_xlabel("battle")
    ax.set_ylabel("coins after the battle")
    ax.set_title("coins over battles")
    ax.legend()

    fig.tight_layout()
    fig.savefig(args.png, dpi=80)

    print(f"attempts per level over seeds {seeds[0]}-{seeds[-1]} (median, lowest-highest, seeds that reached it):")
    for l, (m, lo, hi) in zip(levels, a):
        print(f"  level {l:3}: {m:4g}  {lo}-{hi}  {len(attempts[l])}/{len(seeds)}")


if __name__ == "__main__":
    main()
