#!/usr/bin/env python3
"""template_example_check.py SIZESHIFT SCRIPT DATA_DIR: plays the template example scene from the
command line with the input script and checks that its buttons drove a level's whole road: a start,
score and progress, a completed level through the summary and the transition, then a failed level
through the revive offer's decline and the transition, and that every line of the script found
its object."""

import json
import pathlib
import shutil
import subprocess
import sys


def fail(reason, run=None):
    print("template example: " + reason)
    if run is not None:
        print("--- standard error (end):")
        print("\n".join(run.stderr.strip().splitlines()[-8:]))
    sys.exit(1)


def main():
    executable, script, data = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    shutil.rmtree(data, ignore_errors=True)
    data.mkdir(parents=True)
    run = subprocess.run(
        [executable, "--headless", "--fast", "--scene", "template_example", "--script", script,
         "--seconds", "60", "--print-events", "--data-dir", str(data)],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)
    if run.returncode != 0:
        fail("sizeshift exited with %d" % run.returncode, run)
    if "script line" in run.stderr:
        fail("a script line missed its object", run)
    events = [json.loads(line) for line in run.stdout.splitlines() if line.startswith('{"event"')]
    wanted = [
        ("LevelStarted", {"LevelIndex": 0, "RequiredProgress": 10}),
        ("ScoreAdded", {"TotalScore": 10}),
        ("LevelProgressAdded", {"TotalProgress": 10}),
        ("LevelFinished", {"LevelIndex": 0, "LevelResult": "Completed", "TotalScore": 10}),
        ("LevelSummaryStarted", {}),
        ("LevelSummaryFinished", {}),
        ("LevelTransitionStarted", {}),
        ("LevelTransitionFinished", {}),
        ("LevelStarted", {"LevelIndex": 1}),
        ("LevelFinished", {"LevelIndex": 1, "LevelResult": "Failed"}),
        ("ReviveDeclined", {}),
        ("LevelTransitionStarted", {}),
        ("LevelTransitionFinished", {}),
    ]
    at = 0
    for name, fields in wanted:
        while at < len(events) and not (events[at]["event"] == name and
                                        all(events[at].get(k) == v for k, v in fields.items())):
            at += 1
        if at == len(events):
            road = [e["event"] for e in events if e["event"].startswith(("Level", "Revive", "Score"))]
            fail("no %s %s in order; the road was: %s" % (name, fields, ", ".join(road)), run)
        at += 1
    for name in ("LevelSummaryFinished", "LevelTransitionStarted"):
        count = sum(1 for e in events if e["event"] == name)
        expected = 1 if name == "LevelSummaryFinished" else 2
        if count != expected:
            fail("%s came %d times, not %d" % (name, count, expected), run)
    print("template example: the whole road ran from the command line")


main()
