#!/usr/bin/env python3
"""long_run.py EXE LEVELS: one headless process plays LEVELS levels (bot, seed 1); at each LevelFinished the wall
time, the process's CPU time and resident set are read, giving per-level CPU ms a frame and memory (drift check)."""
import json, os, subprocess, sys, tempfile, time
exe, levels = sys.argv[1], int(sys.argv[2])
root = os.environ.get("ROOT", os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
data = tempfile.mkdtemp()
p = subprocess.Popen([exe, "--headless", "--fast", "--autoplay", "--seed", "1", "--levels", str(levels), "--print-events",
                      "--data-dir", data], cwd=root, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
tick = os.sysconf("SC_CLK_TCK")
def cpu():
    f = open(f"/proc/{p.pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(f[11]) + int(f[12])) / tick
def rss():
    for line in open(f"/proc/{p.pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0
rows, last_frame, last_cpu, start = [], 0, 0.0, time.monotonic()
for line in p.stdout:
    if '"event":"LevelFinished"' not in line:
        continue
    e = json.loads(line)
    c = cpu()
    rows.append((len(rows) + 1, e["LevelIndex"], e["LevelResult"], e["frame"] - last_frame, c - last_cpu, rss(), time.monotonic() - start))
    last_frame, last_cpu = e["frame"], c
p.wait()
print(f"{len(rows)} levels in {time.monotonic() - start:.1f} s wall")
for n, idx, res, frames, c, r, w in rows:
    if n <= 3 or n % 20 == 0 or n == len(rows):
        print(f"level {n:3d} (index {idx:2d}, {res}): {frames} frames, CPU {c * 1000:.0f} ms ({c * 1000 / max(frames, 1):.3f} ms a frame), RSS {r / 1024:.1f} MiB, at {w:.1f} s")
def per_frame(sel):
    f = sum(x[3] for x in sel); c = sum(x[4] for x in sel)
    return 1000 * c / max(f, 1)
k = len(rows) // 4
if k:
    print(f"CPU ms a frame, by quarter of the run: " + ", ".join(f"{per_frame(rows[i * k:(i + 1) * k]):.3f}" for i in range(4)))
    print(f"RSS at the end of each quarter (MiB): " + ", ".join(f"{rows[(i + 1) * k - 1][5] / 1024:.1f}" for i in range(4)))
# the same level index in the first and last round of thirty
first = {x[1]: x for x in rows[:30]}; lastr = {x[1]: x for x in rows[-30:]}
same = [i for i in first if i in lastr]
if same:
    print(f"the same {len(same)} levels, first round against last: CPU ms a frame {per_frame([first[i] for i in same]):.3f} against {per_frame([lastr[i] for i in same]):.3f}")
