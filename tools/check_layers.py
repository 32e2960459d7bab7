#!/usr/bin/env python3
"""Checks the link graph of the build against the layer order of DESIGN.md:
no library depends on itself through others (no cycle), and no game
library links a game library above it.

Usage: python3 tools/check_layers.py
(configures the tree afresh in a temporary folder with `cmake --graphviz`;
an existing build folder is left alone).
"""
import os
import re
import subprocess
import sys
import tempfile

# Lowest first; a library may link only those before it.
GAME_LAYERS = ["rg_game_core", ["rg_game_uikit", "rg_game_services"], "rg_game_battle", "rg_game_menu",
               "rg_game_screens"]


def rank(name):
    for i, layer in enumerate(GAME_LAYERS):
        if name == layer or (isinstance(layer, list) and name in layer):
            return i
    return None


def link_graph():
    source = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    with tempfile.TemporaryDirectory() as tmp:
        dot = os.path.join(tmp, "graph", "rg.dot")
        os.makedirs(os.path.dirname(dot))
        subprocess.run(["cmake", "-S", source, "-B", os.path.join(tmp, "build"), "-G", "Ninja",
                        "--graphviz=" + dot], check=True, stdout=subprocess.DEVNULL)
        text = open(dot).read()
    names = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', text))
    graph = {name: set() for name in names.values()}
    for a, b in re.findall(r'"(node\d+)" -> "(node\d+)"', text):
        graph[names[a]].add(names[b])
    return graph


def cycles(graph):
    found, state = [], {}

    def visit(node, path):
        state[node] = 1
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt == node:
                continue  # an executable's own post-build step
            if state.get(nxt) == 1:
                found.append(path[path.index(nxt):] + [nxt])
            elif not state.get(nxt):
                visit(nxt, path)
        path.pop()
        state[node] = 2

    for node in sorted(graph):
        if not state.get(node):
            visit(node, [])
    return found


def problems(graph):
    """Every breach of the layer rules in a graph {library: set of libraries it links}."""
    found = ["cycle: " + " -> ".join(c) for c in cycles(graph)]
    for lib, deps in sorted(graph.items()):
        mine = rank(lib)
        if mine is None:
            continue
        for dep in sorted(deps):
            theirs = rank(dep)
            if theirs is not None and theirs >= mine and dep != lib:
                found.append("%s links %s, which is not below it" % (lib, dep))
    missing = [n for layer in GAME_LAYERS for n in (layer if isinstance(layer, list) else [layer])
               if n not in graph]
    found += ["%s is not a library of the build" % n for n in missing]
    return found


def main():
    graph = link_graph()
    found = problems(graph)
    for p in found:
        print(p)
    print("layers: %d targets checked, %s" % (len(graph), "problems above" if found else "no cycle, order kept"))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
