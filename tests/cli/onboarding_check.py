#!/usr/bin/env python3
"""onboarding_check.py SIZESHIFT SAVES DATA_DIR: the first-time lessons from the command line, as the
executable runs them on the disk's preference store. The bot plays the second level: "Tap SMALL!"
shows, the store keeps OnboardingSizeDone, and a second launch on the same folder plays the level
again without the prompt. A save of an earlier build (which knows no lesson) loads, plays its next
level, the first crowd level, with "Swipe up!" and wins it."""

import json
import pathlib
import shutil
import subprocess
import sys


def fail(reason):
    print("onboarding: " + reason)
    sys.exit(1)


def run(binary, data, *options):
    done = subprocess.run([binary, "--headless", "--fast", "--autoplay", "--levels", "1", "--print-events",
                           "--print-screens", "--dump-prefs", "--data-dir", str(data), *options],
                          capture_output=True, text=True, timeout=300)
    if done.returncode != 0:
        fail(f"the game exited {done.returncode}: {done.stderr[-400:]}")
    lines, prefs, text = [], {}, done.stdout
    start = text.find("\n{\n")
    if start >= 0:
        prefs = json.loads(text[start + 1:])
        text = text[:start]
    for line in text.splitlines():
        if line.startswith("{"):
            lines.append(json.loads(line))
    return lines, prefs


def texts(lines):
    return [line["text"] for line in lines if "text" in line and "Onboarding" in line.get("object", "")]


def result(lines):
    for line in lines:
        if line.get("event") == "LevelFinished":
            return line["LevelResult"]
    return None


def main(binary, saves, data):
    data = pathlib.Path(data)
    shutil.rmtree(data, ignore_errors=True)
    data.mkdir(parents=True)
    lines, prefs = run(binary, data, "--level", "1")
    if texts(lines) != ["Tap SMALL!"]:
        fail(f"the first launch's second level prompted {texts(lines)}, not once 'Tap SMALL!'")
    if prefs.get("OnboardingSizeDone") != 1:
        fail(f"the store does not keep the size lesson as done: {sorted(prefs)}")
    if result(lines) != "Completed":
        fail(f"the bot did not win the second level with its lesson: {result(lines)}")
    lines, prefs = run(binary, data, "--level", "1")
    if texts(lines):
        fail(f"a second launch prompted again: {texts(lines)}")
    if result(lines) != "Completed":
        fail(f"the bot did not win the second level on the second launch: {result(lines)}")

    old = data / "old"
    old.mkdir()
    shutil.copy(pathlib.Path(saves) / "before_layers" / "preferences.store", old)
    lines, prefs = run(binary, old)
    if texts(lines) != ["Swipe up!"]:
        fail(f"the earlier build's save played on with {texts(lines)}, not once 'Swipe up!'")
    if result(lines) != "Completed" or prefs.get("OnboardingSwipeDone") is not None:
        fail(f"the first crowd level: {result(lines)}, swipe lesson flag {prefs.get('OnboardingSwipeDone')} "
             "(the bot steers clear of the pits and never swipes, so the lesson stays to learn)")
    print("the lessons show once per install, also over an earlier build's save")


if __name__ == "__main__":
    main(*sys.argv[1:4])
