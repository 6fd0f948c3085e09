#!/usr/bin/env python3
"""Live reload as a designer meets it: a running game with --watch, a level file saved under it.

    live_reload_check.py CASE SIZESHIFT

edit-replays-the-level: the bot plays a short level with one grape; once the level has started, the
    level is saved with four grapes. The game replays the level from its start (a second
    LevelStartRequested) and the bot's score is the new level's (40), as --print-events shows.
broken-save-keeps-the-last-good: the level is saved torn while it runs. The log names the file and
    the fault, and the level goes on to its end as it was (one start, the score of the good file).

The game runs headless at the real frame rate, since the folder is looked at in real time.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def quick_level(grapes):
    road = [{"template": "templates/track/Road40.template.json", "name": "Road %d" % (i + 1),
             "position": [0, 0, -40 + 40 * i]} for i in range(4)]
    food = [{"template": "templates/pickups/FoodAverage.template.json", "name": "Food %d" % (i + 1),
             "position": [0, 0, 20 + 4 * i]} for i in range(grapes)]
    finish = [{"template": "templates/obstacles/Finish.template.json", "name": "Finish 1", "position": [0, 0, 60]}]
    return {"name": "Quick", "children": road + food + finish}


def play_and_save(program, work, new_text):
    """Runs the level, saves new_text over it once the level has started; returns the events and the log."""
    content = os.path.join(work, "content")
    shutil.copytree(os.path.join(ROOT, "content"), content, ignore=shutil.ignore_patterns("__pycache__"))
    level = os.path.join(content, "levels", "quick.template.json")
    with open(level, "w") as f:
        json.dump(quick_level(1), f, indent=2)
    data = os.path.join(work, "data")
    game = subprocess.Popen([program, "--headless", "--watch", "--autoplay", "--print-events", "--level-file", level,
                             "--levels", "1", "--seconds", "90", "--data-dir", data],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                            env=dict(os.environ, SIZESHIFT_CONTENT=content))
    killer = threading.Timer(150, game.kill)
    killer.start()
    events = []
    saved = False
    for line in game.stdout:
        if not line.startswith('{"event"'):
            continue
        event = json.loads(line)
        events.append(event)
        if event["event"] == "LevelStarted" and not saved:
            time.sleep(0.3)  # well inside the level's run
            with open(level, "w") as f:
                f.write(new_text)
            saved = True
    status = game.wait()
    killer.cancel()
    if status != 0:
        fail("the game exited with %d" % status)
    with open(os.path.join(data, "sizeshift.log")) as f:
        log = f.read()
    return events, log


def named(events, name):
    return [e for e in events if e["event"] == name]


def edit_replays_the_level(program):
    with tempfile.TemporaryDirectory() as work:
        events, log = play_and_save(program, work, json.dumps(quick_level(4), indent=2))
    starts, finished = named(events, "LevelStartRequested"), named(events, "LevelFinished")
    if len(starts) != 2:
        fail("expected the level to start again after the save, saw %d starts" % len(starts))
    if len(finished) != 1 or finished[0]["LevelResult"] != "Completed" or finished[0]["TotalScore"] != 40:
        fail("expected one win with the new level's score 40, saw %s" % finished)
    if "Live reload: levels/quick.template.json" not in log:
        fail("the log does not name the reloaded file")
    print("replayed with the new level: score 40")


def broken_save_keeps_the_last_good(program):
    with tempfile.TemporaryDirectory() as work:
        events, log = play_and_save(program, work, '{"name": "Quick", "children": [')
    starts, finished = named(events, "LevelStartRequested"), named(events, "LevelFinished")
    if len(starts) != 1 or len(finished) != 1 or finished[0]["TotalScore"] != 10:
        fail("expected the good level to run on to its end (score 10), saw %d starts and %s" % (len(starts), finished))
    if "Live reload:" not in log or "quick.template.json" not in log or "broken JSON" not in log:
        fail("the log does not name the broken file and its fault:\n" + log[-2000:])
    print("the broken save was refused and the level ran on")


CASES = {
    "edit-replays-the-level": edit_replays_the_level,
    "broken-save-keeps-the-last-good": broken_save_keeps_the_last_good,
}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in CASES:
        print(__doc__)
        sys.exit(2)
    CASES[sys.argv[1]](sys.argv[2])
