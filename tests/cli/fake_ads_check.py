#!/usr/bin/env python3
"""fake_ads_check.py SIZESHIFT CONTENT WORK_DIR: the bot through the development fake ads. A --script
switches the fake ads on as a developer does (settings, seven taps on the title, the developer
panel's switch); then six autoplayed levels end by themselves, every one finished and the fake ads
answered with their own buttons. With a fake ad panel whose buttons are not where the bot presses,
the run stops at once with exit status 8 and a line that names the missing button."""

import json
import os
import pathlib
import shutil
import subprocess
import sys

TITLE = "Canvas/SettingsPanel/Content/Card/Title"
SWITCH = "Canvas/DeveloperPanel/Content/Card/AdTools/DeveloperAdTools(Clone)/FakeAds/Switch"


def fail(reason):
    print("fake ads: " + reason)
    sys.exit(1)


def run(executable, content, arguments, timeout):
    environment = {"SIZESHIFT_CONTENT": str(content)}
    return subprocess.run([executable] + arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          timeout=timeout, env={**os.environ, **environment})


def switch_fake_ads_on(executable, content, data):
    script = data / "fake_ads_on.txt"
    script.write_text("\n".join([
        "until Canvas/PolicyPanel/Content/Card/AcceptButton 5", "wait 0.5",
        "click Canvas/PolicyPanel/Content/Card/AcceptButton",
        "until Canvas/HomePanel/Content/SettingsButton 5", "wait 0.5",
        "click Canvas/HomePanel/Content/SettingsButton",
        "until %s 5" % TITLE, "wait 0.5"] + ["click %s" % TITLE] * 7 + [
        "until %s 5" % SWITCH, "wait 0.5", "click %s" % SWITCH, "wait 0.5", "quit"]) + "\n")
    done = run(executable, content, ["--headless", "--fast", "--script", str(script), "--data-dir", str(data),
                                     "--dump-prefs"], 120)
    if done.returncode != 0:
        fail("switching the fake ads on exited with %d: %s" % (done.returncode, done.stderr[-400:]))
    start = done.stdout.index("{\n")
    prefs = json.loads(done.stdout[start:])
    settings = {entry["$type"].split(",")[0]: entry.get("Value") for entry in json.loads(prefs["DefaultSettings"])}
    if settings.get("FakeAdsSavable") is not True:
        fail("the developer panel's switch did not turn the fake ads on: %s" % settings)


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


def main():
    executable, content, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    fresh(work)

    data = fresh(work / "data")
    switch_fake_ads_on(executable, content, data)
    # --seconds only guards the check: a run that waits for a button would end there, short of levels.
    played = run(executable, content, ["--headless", "--fast", "--autoplay", "--levels", "6", "--seconds", "900",
                                       "--print-events", "--seed", "3", "--data-dir", str(data)], 600)
    if played.returncode != 0:
        fail("six levels with fake ads exited with %d: %s" % (played.returncode, played.stderr[-400:]))
    events = [json.loads(line) for line in played.stdout.splitlines() if line.startswith('{"event"')]
    finished = [e for e in events if e["event"] == "LevelFinished"]
    if len(finished) != 6 or any(e["LevelResult"] != "Completed" for e in finished):
        fail("expected six completed levels, got %s" % [(e["LevelIndex"], e["LevelResult"]) for e in finished])
    answered = [e for e in events if e["event"] == "AdFinished" and e["AdResult"] == "Watched"]
    if not answered:
        fail("no fake ad was answered with its Watched button")

    # A fake ad panel laid out differently: the bot cannot find its buttons and says so.
    moved = work / "content"
    shutil.copytree(content, moved)
    panel = moved / "templates" / "ui" / "screens" / "FakeAdPanel.template.json"
    panel.write_text(panel.read_text().replace("Card", "Sheet"))
    data = fresh(work / "data-moved")
    switch_fake_ads_on(executable, moved, data)
    stopped = run(executable, moved, ["--headless", "--fast", "--autoplay", "--levels", "6", "--seconds", "900",
                                      "--data-dir", str(data)], 600)
    if stopped.returncode != 8:
        fail("a bot without its fake ad buttons exited with %d instead of 8" % stopped.returncode)
    if "has no button 'Services/AdsCanvas/FakeAdPanel/Content/Card/" not in stopped.stderr:
        fail("the bot's failure does not name the missing button: %s" % stopped.stderr[-400:])
    print("fake ads: %d levels completed, %d fake ads answered; a moved panel stops the bot with status 8" %
          (len(finished), len(answered)))


if __name__ == "__main__":
    main()
