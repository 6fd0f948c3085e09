#!/usr/bin/env python3
"""analytics_outbox_check.py SIZESHIFT DATA_DIR: plays five levels headless (a simulated Android
phone unless a device is named) with --print-events, then checks that the analytics outbox of the data folder holds one
record per printed event of the reported classes, in the same order, with the event's own values
as text and the global parameters added."""

import json
import pathlib
import shutil
import subprocess
import sys

REPORTED = {
    "LevelStarted", "LevelFinished", "ComboMultiplierChanged", "ReviveUsed", "ReviveDeclined",
    "DailyActivityDetected", "RatingSubmitted", "CollectibleUnlocked", "CollectionPanelRequested",
    "AdRequested", "AdFinished", "AdLureShown", "NoAdsPurchaseRequested", "NoAdsPurchaseCompleted",
}
GLOBAL = {"Currency", "LevelIndex", "UnlockProgress"}


def text(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, str):
        return value
    return json.dumps(value)


def fail(reason):
    print("analytics outbox: " + reason)
    sys.exit(1)


def main():
    executable, data = sys.argv[1], pathlib.Path(sys.argv[2])
    shutil.rmtree(data, ignore_errors=True)
    data.mkdir(parents=True)
    run = subprocess.run(
        [executable, "--headless", "--autoplay", "--levels", "5", "--print-events",
         "--fast", "--seed", "7", "--data-dir", str(data)],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=900)
    if run.returncode != 0:
        fail("sizeshift exited with %d: %s" % (run.returncode, run.stderr.strip().splitlines()[-1:]))

    printed = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    expected = [event for event in printed if event["event"] in REPORTED]
    outbox = data / "analytics_outbox.jsonl"
    if not outbox.exists():
        fail("no outbox in " + str(data))
    records = [json.loads(line) for line in outbox.read_text().splitlines()]

    finished = sum(1 for event in expected if event["event"] == "LevelFinished")
    if finished < 5:
        fail("only %d levels finished" % finished)
    if [r["event"] for r in records] != [e["event"] for e in expected]:
        fail("records %s differ from the printed events %s" %
             ([r["event"] for r in records][:20], [e["event"] for e in expected][:20]))
    unlock_progress = {("UnlockProgress" in r["parameters"]) for r in records}
    if len(unlock_progress) != 1:
        fail("UnlockProgress is on some records only")
    for number, (event, record) in enumerate(zip(expected, records), 1):
        parameters = record["parameters"]
        where = "record %d (%s)" % (number, event["event"])
        if not all(isinstance(value, str) for value in parameters.values()):
            fail(where + ": every parameter is a text")
        for name in ("Currency", "LevelIndex"):
            if name not in parameters:
                fail(where + ": no global " + name)
        for name, value in parameters.items():
            if name in event:
                if text(event[name]) != value:
                    fail("%s: %s is %r, the event printed %r" % (where, name, value, text(event[name])))
            elif name not in GLOBAL:
                fail("%s: %s is not a member of the event" % (where, name))
        if not record.get("time"):
            fail(where + ": no time stamp")
    print("analytics outbox: %d records match the printed events" % len(records))


main()
