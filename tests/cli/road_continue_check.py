#!/usr/bin/env python3
"""road_continue_check.py SIZESHIFT DATA_DIR: five levels autoplayed headless each run the whole road
(start request, start, finish, summary, transition there and back), --dump-prefs shows the level
index and currency they earned, and a second run in the same data folder carries on from there."""

import json
import pathlib
import shutil
import subprocess
import sys


def fail(reason):
    print("road: " + reason)
    sys.exit(1)


def play(executable, data, levels):
    run = subprocess.run(
        [executable, "--headless", "--fast", "--autoplay", "--levels", str(levels), "--print-events",
         "--dump-prefs", "--seed", "11", "--data-dir", str(data)],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=900)
    if run.returncode != 0:
        fail("sizeshift exited with %d: %s" % (run.returncode, run.stderr.strip().splitlines()[-1:]))
    events, dump = [], []
    for line in run.stdout.splitlines():
        if line.startswith('{"event"'):
            events.append(json.loads(line))
        else:
            dump.append(line)
    prefs = json.loads("\n".join(dump))
    state = {entry["$type"].split(",")[0]: entry.get("Value")
             for entry in json.loads(prefs["DefaultGameState"])}
    return events, state


def roads(events):
    """The road events of each level, split at every start request."""
    names = {"LevelStartRequested", "LevelStarted", "LevelFinished", "LevelSummaryStarted",
             "LevelSummaryFinished", "LevelTransitionStarted", "LevelTransitionFinished"}
    split, current = [], None
    for event in events:
        if event["event"] == "LevelStartRequested":
            current = []
            split.append(current)
        if current is not None and event["event"] in names:
            current.append(event)
    return split


def main():
    executable, data = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(data, ignore_errors=True)
    data.mkdir(parents=True)

    events, state = play(executable, data, 5)
    levels = roads(events)
    if len(levels) != 5:
        fail("expected 5 levels, saw %d" % len(levels))
    for number, road in enumerate(levels):
        names = [event["event"] for event in road]
        expected = ["LevelStartRequested", "LevelStarted", "LevelFinished", "LevelSummaryStarted",
                    "LevelSummaryFinished", "LevelTransitionStarted", "LevelTransitionFinished"]
        if [name for name in names if name in expected] != expected:
            fail("level %d ran %s" % (number, names))
        if road[0]["Index"] != number or road[1]["LevelIndex"] != number:
            fail("level %d started as %s" % (number, road[:2]))
        if road[2]["LevelResult"] != "Completed":
            fail("level %d ended %s" % (number, road[2]))
    if state.get("LevelIndexSavable") != 5:
        fail("the saved level index is %s after five wins" % state.get("LevelIndexSavable"))
    currency = state.get("CurrencySavable") or 0
    if currency <= 0:
        fail("five wins saved no currency")

    events, state = play(executable, data, 1)
    levels = roads(events)
    if not levels or levels[0][0]["Index"] != 5:
        fail("the second run started at %s instead of level index 5" % (levels[0][:1] if levels else None))
    if state.get("LevelIndexSavable") != 6 or (state.get("CurrencySavable") or 0) < currency:
        fail("the second run saved %s" % state)
    print("road: five whole roads, index 5 and %d coins saved, and the next run carried on" % currency)


if __name__ == "__main__":
    main()
