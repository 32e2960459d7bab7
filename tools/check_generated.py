#!/usr/bin/env python3
"""Re-runs every content generator (tools/*/make_*.py) into a temporary
folder and compares what each writes with the committed files under
content/. Prints every file that differs or is not committed and exits 1
if there is any; run the generator named in the message and commit its
output (or fix the generator) to make them agree again.

Run from anywhere: python3 tools/check_generated.py
"""
import filecmp
import glob
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import contentkit  # noqa: E402


def main():
    generators = sorted(glob.glob(os.path.join(contentkit.REPO, "tools", "*", "make_*.py")))
    committed = os.path.join(contentkit.REPO, "content")
    problems = []
    with tempfile.TemporaryDirectory() as tmp:
        runs = []
        for gen in generators:
            out = os.path.join(tmp, os.path.splitext(os.path.basename(gen))[0])
            env = dict(os.environ, RG_CONTENT_OUT=out)
            runs.append((gen, out, subprocess.Popen([sys.executable, gen], env=env, stdout=subprocess.DEVNULL,
                                                    stderr=subprocess.PIPE, text=True)))
        for gen, out, proc in runs:
            name = os.path.relpath(gen, contentkit.REPO)
            _, err = proc.communicate()
            if proc.returncode != 0:
                problems.append("%s failed:\n%s" % (name, err))
                continue
            written = sorted(os.path.relpath(os.path.join(d, f), out) for d, _, fs in os.walk(out) for f in fs)
            if not written:
                problems.append("%s wrote nothing under RG_CONTENT_OUT" % name)
            for rel in written:
                mine = os.path.join(committed, rel)
                if not os.path.exists(mine):
                    problems.append("content/%s: written by %s but not committed" % (rel, name))
                elif not filecmp.cmp(os.path.join(out, rel), mine, shallow=False):
                    problems.append("content/%s: differs from what %s writes" % (rel, name))
            print("%s: %d files" % (name, len(written)))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
