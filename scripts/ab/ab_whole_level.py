#!/usr/bin/env python3
"""ab_whole_level.py EXE_A EXE_B [LEVELS]: a whole level headless as a process (the bot wins, seed 1), game
seconds (the last event's time in --print-events) over the process's wall time, A and B alternated."""
import json, os, statistics, subprocess, sys, tempfile, time
a, b = sys.argv[1], sys.argv[2]
levels = int(sys.argv[3]) if len(sys.argv) > 3 else 12
root = os.environ.get("ROOT", os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
# Each executable plays the content of its own tree: CONTENT_A, CONTENT_B (default: ROOT/content).
content = {a: os.environ.get("CONTENT_A", root + "/content"), b: os.environ.get("CONTENT_B", root + "/content")}
ENV = dict(os.environ)
ratios = {a: [], b: []}
walls = {a: [], b: []}
for level in range(levels):
    for exe in (a, b):
        data = tempfile.mkdtemp()
        start = time.monotonic()
        out = subprocess.run([exe, "--headless", "--fast", "--autoplay", "--seed", "1", "--level", str(level), "--levels", "1",
                              "--print-events", "--data-dir", data], cwd=root, env=dict(ENV, SIZESHIFT_CONTENT=content[exe]), capture_output=True, text=True).stdout
        wall = time.monotonic() - start
        game = json.loads(out.strip().splitlines()[-1])["time"]
        ratios[exe].append(game / wall)
        walls[exe].append(wall)
for exe in (a, b):
    r = sorted(ratios[exe])
    print(f"{exe}: levels 1-{levels}: {r[0]:.0f}-{r[-1]:.0f}x real time, median {statistics.median(r):.0f}x; "
          f"wall median {statistics.median(walls[exe]) * 1000:.0f} ms")
