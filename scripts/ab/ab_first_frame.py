#!/usr/bin/env python3
"""ab_first_frame.py EXE_A EXE_B [RUNS]: launch to the first presented frame, offscreen 540x960 (the preload
probe of bench/first_frame_probe.cpp stamps the first swap), A and B alternated, medians."""
import os, statistics, subprocess, sys, tempfile, time
a, b = sys.argv[1], sys.argv[2]
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
root = os.environ.get("ROOT", os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
# Each executable plays the content of its own tree: CONTENT_A, CONTENT_B (default: ROOT/content).
content = {a: os.environ.get("CONTENT_A", root + "/content"), b: os.environ.get("CONTENT_B", root + "/content")}
probe = os.environ["PROBE"]  # the built bench/first_frame_probe.cpp
work = tempfile.mkdtemp()
stamp = os.path.join(work, "first_frame")
env = dict(os.environ, SDL_VIDEODRIVER="offscreen", LD_PRELOAD=probe, SIZESHIFT_FIRST_FRAME_FILE=stamp)
res = {a: [], b: []}
for _ in range(runs):
    for exe in (a, b):
        if os.path.exists(stamp):
            os.remove(stamp)
        start = time.monotonic_ns()
        subprocess.run([exe, "--data-dir", os.path.join(work, "data"), "--seed", "1", "--window", "540x960", "--seconds", "0.01"],
                       env=dict(env, SIZESHIFT_CONTENT=content[exe]), cwd=root, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not os.path.exists(stamp):
            sys.exit("no frame presented by " + exe)
        res[exe].append((int(open(stamp).read()) - start) / 1e6)
for exe in (a, b):
    v = sorted(res[exe])
    print(f"{exe}: median {statistics.median(v):.1f} ms, min {v[0]:.1f}, max {v[-1]:.1f} over {len(v)}")
