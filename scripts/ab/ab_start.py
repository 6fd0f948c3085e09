#!/usr/bin/env python3
"""ab_start.py EXE_A EXE_B [RUNS]: launch to exit of a one-frame headless run, A and B alternated, medians."""
import os, statistics, subprocess, sys, tempfile, time
a, b = sys.argv[1], sys.argv[2]
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
root = os.environ.get("ROOT", os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
# Each executable plays the content of its own tree: CONTENT_A, CONTENT_B (default: ROOT/content).
content = {a: os.environ.get("CONTENT_A", root + "/content"), b: os.environ.get("CONTENT_B", root + "/content")}
ENV = dict(os.environ)
res = {a: [], b: []}
data = tempfile.mkdtemp()
for _ in range(runs):
    for exe in (a, b):
        start = time.monotonic_ns()
        subprocess.run([exe, "--data-dir", data, "--seed", "1", "--headless", "--fast", "--seconds", "0.01"], cwd=root, env=dict(ENV, SIZESHIFT_CONTENT=content[exe]),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        res[exe].append((time.monotonic_ns() - start) / 1e6)
for exe in (a, b):
    v = sorted(res[exe])
    print(f"{exe}: median {statistics.median(v):.1f} ms, min {v[0]:.1f}, max {v[-1]:.1f} over {len(v)}")
