#!/usr/bin/env python3
"""observation_check.py EXECUTABLE DATA CASE: plays one case through sizeshift's observation output
(--print-events, --print-sounds, --print-screens, the scripts' screens command) and checks what a
player would have heard and read. Every run also checks that the lines of all three kinds are in
the order of play: frame and game time never go back."""
import json
import os
import pathlib
import shutil
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
MUTED_BY_SETTING_AND_ADS = ["Audio/Music", "Audio/Currency Sound", "Audio/Ambience"]


def fail(reason):
    print("observation: " + reason)
    sys.exit(1)


class Run:
    def __init__(self, executable, data, arguments, language=None):
        env = dict(os.environ)
        if language:
            env["LANG"] = language
            env.pop("LC_ALL", None)
            env.pop("LC_MESSAGES", None)
        run = subprocess.run([executable, "--headless", "--fast", "--data-dir", str(data)] + arguments,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=600, env=env)
        if run.returncode != 0:
            fail("sizeshift %s exited with %d: %s" % (" ".join(arguments), run.returncode,
                                                      run.stderr.strip().splitlines()[-3:]))
        self.lines = []
        self.prefs = None
        text = run.stdout.splitlines()
        for number, line in enumerate(text):
            if line == "{":
                self.prefs = json.loads("\n".join(text[number:]))
                break
            if line.startswith('{"'):
                self.lines.append(json.loads(line))
        self.check_order()

    def check_order(self):
        last = (0, 0.0)
        for line in self.lines:
            if "frame" not in line or "time" not in line:
                fail("a line without frame and time: %s" % line)
            now = (line["frame"], line["time"])
            if now < last:
                fail("line out of the order of play after frame %d: %s" % (last[0], line))
            last = now

    def kind(self, key, value=None):
        return [line for line in self.lines if key in line and (value is None or line[key] == value)]

    def mutes(self, source):
        return [line for line in self.kind("sound", "mute") if line["source"] == source]

    def saved(self, savable):
        for item in json.loads(self.prefs["DefaultGameState"]):
            if item["$type"].split(",")[0] == savable:
                return item["Value"]
        return None


def expect_muted_then_back(run, source, why, between):
    """The source goes silent for the reason once the first event of the pair arrives and sounds
    again once the second has."""
    start, end = between
    mutes = run.mutes(source)
    silent = [m for m in mutes if m["muted"] and m.get("why") == why and m["frame"] >= start["frame"]]
    if not silent:
        fail("%s was never muted for '%s' (its mute lines: %s)" % (source, why, mutes))
    back = [m for m in mutes if not m["muted"] and m["frame"] >= max(end["frame"], silent[0]["frame"])]
    if not back:
        fail("%s stayed muted after %s" % (source, end))


def case_sound_setting(executable, data):
    run = Run(executable, data, ["--script", str(HERE / "scripts/settings_sound_and_music.txt"),
                                 "--print-events", "--print-sounds", "--print-screens"])
    changes = [line for line in run.kind("event", "SavableChanged")
               if line["Savable"] in ("AudioSettingSavable", "MusicSettingSavable")]
    if [c["Savable"] for c in changes] != ["AudioSettingSavable", "MusicSettingSavable"] * 2:
        fail("the switches did not turn the sound and the music off and on: %s" % changes)
    sound_off, music_off, sound_on, music_on = changes
    for source in ("Audio/Currency Sound", "Audio/Ambience"):
        expect_muted_then_back(run, source, "setting", (sound_off, sound_on))
    expect_muted_then_back(run, "Audio/Music", "setting", (music_off, music_on))
    # The sound setting leaves the music alone.
    early = [m for m in run.mutes("Audio/Music") if m["frame"] < music_off["frame"]]
    if early:
        fail("the sound setting muted the music: %s" % early)
    shown = run.kind("screens")
    if len(shown) != 1 or "SettingsPanel" not in [s["screen"] for s in shown[0]["screens"]]:
        fail("the screens command did not list the settings panel: %s" % shown)


def case_rewarded_ad(executable, data):
    run = Run(executable, data, ["--script", str(HERE / "scripts/shop_rewarded_ad.txt"),
                                 "--print-events", "--print-sounds", "--print-screens", "--dump-prefs"])
    started = run.kind("event", "AdStarted")
    finished = [e for e in run.kind("event", "AdFinished") if e["SourceId"] == "GainCurrency"]
    if len(started) != 1 or not finished or finished[0]["AdResult"] != "Watched":
        fail("no rewarded ad watched to the end: started %s, finished %s" % (started, finished))
    for source in MUTED_BY_SETTING_AND_ADS:
        expect_muted_then_back(run, source, "ad", (started[0], finished[0]))
    music = run.kind("sound", "start")
    if not any(s["clip"] == "music" and s["looped"] for s in music):
        fail("the music never started")
    before, after = run.kind("screens")
    texts = lambda line: [t["text"] for s in line["screens"] for t in s["texts"]]
    if "+250" not in texts(before):
        fail("the shop's coin button does not show its gain: %s" % texts(before))
    if run.saved("CurrencySavable") != 250 or "250" not in texts(after):
        fail("the watched ad did not pay the 250 coins the button offers: saved %s, shown %s" %
             (run.saved("CurrencySavable"), texts(after)))


def case_summary_coins(executable, data):
    run = Run(executable, data, ["--autoplay", "--level", "0", "--levels", "1", "--print-screens",
                                 "--print-events", "--dump-prefs"])
    earned = [line for line in run.kind("screen", "LevelSummaryPanel")
              if line.get("object", "").endswith("/Earned/Amount")]
    if not earned:
        fail("the summary showed no earned coins")
    shown = earned[-1]["text"]
    if not shown.startswith("+") or not shown[1:].isdigit() or int(shown[1:]) <= 0:
        fail("the summary's earned coins read '%s'" % shown)
    saved = run.saved("CurrencySavable")
    if saved != int(shown[1:]):
        fail("the summary showed %s but the save holds %s coins" % (shown, saved))
    finished = run.kind("event", "LevelFinished")
    if not finished or earned[-1]["frame"] < finished[0]["frame"]:
        fail("the earned coins were shown before the level finished")


def case_revive_price(executable, data, language, expected):
    # Two won levels pay for a revive; the third level, lost after its second gate, offers one.
    Run(executable, data, ["--autoplay", "--level", "0", "--levels", "2"])
    run = Run(executable, data, ["--autoplay=wrong", "--level", "2", "--levels", "1", "--print-screens"],
              language=language)
    prices = [line["text"] for line in run.kind("screen", "RevivePanel")
              if line.get("object", "").endswith("CurrencyReviveGroup/Button/PriceLabel")]
    if expected not in prices:
        fail("the revive offer read %s, not '%s'" % (prices, expected))


def case_win_and_fail_sounds(executable, data):
    for flag, clip, other in (("--autoplay", "level_win", "level_fail"), ("--autoplay=wrong", "level_fail", "level_win")):
        shutil.rmtree(data, ignore_errors=True)
        data.mkdir(parents=True)
        run = Run(executable, data, [flag, "--level", "0", "--levels", "1", "--print-sounds", "--print-events"])
        starts = [s for s in run.kind("sound", "start") if s["clip"] in ("level_win", "level_fail")]
        if [s["clip"] for s in starts] != [clip]:
            fail("%s: the end of the level played %s, expected %s once" % (flag, [s["clip"] for s in starts], clip))
        if starts[0]["muted"]:
            fail("%s: the %s sound played muted" % (flag, clip))
        finished = run.kind("event", "LevelFinished")
        if not finished or starts[0]["frame"] > finished[0]["frame"]:
            fail("%s: the %s sound came after the level had finished" % (flag, clip))


def case_fail_reason(executable, data):
    """The wrong-size bot meets the third level's narrow passage as an average giant: the reason is
    on screen in the frame the fail sound starts, the slow motion stretches the second before the
    level's end into more frames, the revive card repeats the reason, and the run still ends."""
    run = Run(executable, data, ["--autoplay=wrong", "--level", "2", "--levels", "1", "--print-sounds",
                                 "--print-screens", "--print-events"])
    banner = [s for s in run.kind("screen", "FailReasonBanner") if s.get("text")]
    if not banner or banner[0]["text"] != "Too big!":
        fail("the reason shown was %s, expected 'Too big!'" % [s["text"] for s in banner])
    sounds = [s for s in run.kind("sound", "start") if s["clip"] == "level_fail"]
    if len(sounds) != 1 or sounds[0]["frame"] != banner[0]["frame"]:
        fail("the fail sound %s did not start with the reason at frame %d" % (sounds, banner[0]["frame"]))
    finished = run.kind("event", "LevelFinished")
    if not finished or finished[0]["LevelResult"] != "Failed":
        fail("the level never ended as failed")
    frames = finished[0]["frame"] - banner[0]["frame"]
    seconds = finished[0]["time"] - banner[0]["time"]
    if abs(seconds - 1.0) > 0.05 or frames < 90:
        fail("1 s of game time after the failure took %d frames (%.3f s): no slow motion" % (frames, seconds))
    title = [s for s in run.kind("screen", "RevivePanel") if s.get("object", "").endswith("/Card/Title")]
    if not title or title[0]["text"] != "Too big!":
        fail("the revive card said %s" % [s.get("text") for s in title])


CASES = {
    "sound-setting": case_sound_setting,
    "rewarded-ad": case_rewarded_ad,
    "summary-coins": case_summary_coins,
    "revive-price-de": lambda e, d: case_revive_price(e, d, "de_DE.UTF-8", "Für 300 wiederbeleben"),
    "revive-price-fr": lambda e, d: case_revive_price(e, d, "fr_FR.UTF-8", "Revivre pour 300"),
    "win-and-fail-sounds": case_win_and_fail_sounds,
    "fail-reason": case_fail_reason,
}


def main():
    executable, data, case = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3]
    shutil.rmtree(data, ignore_errors=True)
    data.mkdir(parents=True)
    CASES[case](executable, data)
    print("observation: %s passed" % case)


main()
