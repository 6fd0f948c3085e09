#!/usr/bin/env python3
"""The designers' level tools, run as the level guide gives them.

    level_tools_check.py CASE [SIZESHIFT]

generator-reproduces-shipped: the generator writes every shipped level file byte for byte.
checker-reads-what-generator-wrote: the checker reads each shipped level back into the events the
    generator checked it with, so a hand-placed level meets the very same rules.
checker-catches: a table of broken hand-placed levels, each with the problem the checker must name.
level-file-plays-unlisted: `--level-file` plays a level that no list names; the bot wins it, the
    wrong-size bot loses it, and the checker reports it as listed nowhere.
level-file-refuses: bad --level-file arguments end with exit 2 and the reason.
index-past-the-list-says-so: `--level N` past the list logs which level it picked at random.
report-plays-three-ways: the report of a shipped level plays it with the bot, the wrong-size bot and
    no input, and prints each outcome.
"""

import copy
import filecmp
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LEVELS = os.path.join(ROOT, "content", "levels")
CHECKER = os.path.join(ROOT, "scripts", "check-level")


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(command, env=None, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, env=dict(os.environ, **(env or {})), **kwargs)


def generator():
    sys.path.insert(0, LEVELS)
    found = importlib.util.spec_from_file_location("generate_levels", os.path.join(LEVELS, "generate_levels.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def checker():
    from importlib.machinery import SourceFileLoader
    return SourceFileLoader("check_level", CHECKER).load_module()


def content_copy(workdir):
    """A copy of the content folder that a test may change."""
    target = os.path.join(workdir, "content")
    shutil.copytree(os.path.join(ROOT, "content"), target, ignore=shutil.ignore_patterns("__pycache__"))
    return target


def generator_reproduces_shipped(_):
    with tempfile.TemporaryDirectory() as out:
        result = run([sys.executable, os.path.join(LEVELS, "generate_levels.py"), "--out", out])
        if result.returncode != 0:
            fail("the generator failed: " + result.stderr)
        written = sorted(os.listdir(out))
        if not written:
            fail("the generator wrote nothing")
        differ = [name for name in written if not filecmp.cmp(os.path.join(out, name), os.path.join(LEVELS, name),
                                                               shallow=False)]
        if differ:
            fail("the generator's output differs from the shipped files: " + ", ".join(differ))
        print("%d files identical" % len(written))


def rounded(events):
    result = []
    for z, kind, extra in events:
        if isinstance(extra, tuple):
            extra = tuple(round(v, 2) for v in extra)
        elif isinstance(extra, float):
            extra = round(extra, 2)
        result.append((round(z, 2), kind, extra))
    return sorted(result, key=repr)


def checker_reads_what_generator_wrote(_):
    gen, check = generator(), checker()
    for make in gen.LEVELS:
        level = make()
        level.obstacle("finish", level.length)
        template = "levels/level_%02d.template.json" % level.number
        events, walkers, problems = check.read_layout(template)
        # Food, pits and water are what the rules look at; the generator logs the food's kind, not x.
        expected = rounded([e for e in level.events])
        if rounded(events) != expected:
            missing = set(expected) - set(rounded(events))
            extra = set(rounded(events)) - set(expected)
            fail("%s read back differently: missing %s, extra %s" % (template, sorted(missing)[:5], sorted(extra)[:5]))
        if sorted(rounded([(a, w, 0) for a, _, w in walkers])) != sorted(rounded([(a, w, 0) for a, _, w in level.walker_paths])):
            fail("%s: walker paths differ" % template)
        if problems:
            fail("%s: %s" % (template, problems))
    print("%d levels read back" % len(gen.LEVELS))


def practice_level():
    """The guide's practice level: a big gate, a wall, a small gate, a tunnel and the finish."""
    road = [{"template": "templates/track/Road40.template.json", "name": "Road %d" % (i + 1),
             "position": [0, 0, -40 + 40 * i]} for i in range(8)]
    things = [("gates/GateBig", "Big Gate 1", 0, 40), ("pickups/FoodBig", "Food Big 1", 0, 56),
              ("pickups/FoodBig", "Food Big 2", 0, 60), ("obstacles/Wall", "Wall 1", 0, 95),
              ("gates/GateSmall", "Small Gate 1", -4, 130), ("pickups/FoodSmall", "Food Small 1", -4, 142),
              ("obstacles/SmallTunnel", "Small Tunnel 1", 0, 170), ("obstacles/Finish", "Finish 1", 0, 230)]
    children = road + [{"template": "templates/%s.template.json" % t, "name": n, "position": [x, 0, z]}
                       for t, n, x, z in things]
    for child in children:
        if child["name"] == "Small Gate 1":
            child["scale"] = [0.4, 1, 1]  # narrow and to the left: the player has to steer into it
    return {"comment": "Practice: a big gate, a wall, a small gate, a tunnel and the finish.", "name": "Level13",
            "children": children}


def with_child_moved(level, name, **changes):
    level = copy.deepcopy(level)
    for child in level["children"]:
        if child["name"] == name:
            child.update(changes)
    return level


def without(level, name):
    level = copy.deepcopy(level)
    level["children"] = [child for child in level["children"] if child["name"] != name]
    return level


CATCHES = [
    # (what the designer did, the level, the words the checker must print)
    ("a tunnel 10 units after a wall", with_child_moved(practice_level(), "Small Tunnel 1", position=[0, 0, 105]),
     "tunnel at 105 needs another size only"),
    ("a tunnel right behind a wall to climb",
     without(with_child_moved(with_child_moved(practice_level(), "Wall 1", template="templates/obstacles/ClimbWall.template.json"),
                              "Small Tunnel 1", position=[0, 0, 133]), "Small Gate 1"),
     "tunnel at 133 leaves 3.7 units to change the size"),
    ("an average frame after a wall with no average gate",
     with_child_moved(practice_level(), "Small Tunnel 1", template="templates/obstacles/AverageFrame.template.json"),
     "frame at 170 wants the average size, which no button gives"),
    ("food beside the road", with_child_moved(practice_level(), "Food Small 1", position=[6.5, 0, 142]),
     "outside the steering corridor"),
    ("no finish", {"name": "Level13", "children": practice_level()["children"][:-1]}, "no finish line"),
    ("the level is not listed", practice_level(), "listed nowhere"),
]


def checker_catches(_):
    with tempfile.TemporaryDirectory() as work:
        content = content_copy(work)
        for what, level, words in CATCHES:
            path = os.path.join(content, "levels", "practice.template.json")
            with open(path, "w") as f:
                json.dump(level, f, indent=2)
            result = run([CHECKER, "--rules-only", path], env={"SIZESHIFT_CONTENT": content})
            if result.returncode != 1 or words not in result.stdout:
                fail("%s: expected exit 1 naming '%s', got %d:\n%s%s" % (what, words, result.returncode, result.stdout,
                                                                      result.stderr))
        broken = os.path.join(content, "levels", "broken.template.json")
        with open(broken, "w") as f:
            f.write('{"name": "Level13", "children": [')
        result = run([CHECKER, "--rules-only", broken], env={"SIZESHIFT_CONTENT": content})
        if result.returncode != 2 or "broken.template.json cannot be read" not in result.stderr:
            fail("a torn file: expected exit 2 naming the file, got %d: %s" % (result.returncode, result.stderr))
    print("%d broken layouts caught" % (len(CATCHES) + 1))


def events_of(output):
    return [json.loads(line) for line in output.splitlines() if line.startswith('{"event"')]


def level_file_plays_unlisted(program):
    with tempfile.TemporaryDirectory() as work:
        content = content_copy(work)
        path = os.path.join(content, "levels", "practice.template.json")
        with open(path, "w") as f:
            json.dump(practice_level(), f, indent=2)
        for flag, expected in (("--autoplay", "Completed"), ("--autoplay=wrong", "Failed")):
            result = run([program, "--headless", "--fast", flag, "--level-file", path, "--levels", "1",
                          "--print-events", "--data-dir", os.path.join(work, "data" + flag)],
                         env={"SIZESHIFT_CONTENT": content}, timeout=300)
            finished = [e for e in events_of(result.stdout) if e.get("event") == "LevelFinished"]
            if result.returncode != 0 or not finished or finished[0]["LevelResult"] != expected:
                fail("%s on the unlisted level: exit %d, %s" % (flag, result.returncode, finished[:1]))
            # The practice level has one wall and one tunnel: a score that only its food gives.
            if expected == "Completed" and finished[0]["TotalScore"] not in (10, 20, 30):
                fail("the bot's score %d is not the practice level's" % finished[0]["TotalScore"])
        report = run([CHECKER, "--rules-only", path], env={"SIZESHIFT_CONTENT": content})
        if "listed nowhere" not in report.stdout:
            fail("the checker did not report the unlisted level:\n" + report.stdout)
    print("the unlisted level played both ways")


def level_file_refuses(program):
    with tempfile.TemporaryDirectory() as work:
        outside = os.path.join(work, "mine.template.json")
        with open(outside, "w") as f:
            json.dump(practice_level(), f)
        folder = os.path.join(work, "folder.template.json")
        os.mkdir(folder)
        cases = [(["--level-file", outside], 2, "outside the content folder"),
                 (["--level-file", os.path.join(work, "missing.template.json")], 2, "cannot be read"),
                 (["--level-file", os.path.join(LEVELS, "generate_levels.py")], 2, "is not a level file"),
                 (["--level-file", folder], 2, "not a regular file"),
                 (["--level-file"], 2, "--level-file needs a level file")]
        for arguments, status, words in cases:
            result = run([program, "--headless", "--fast", "--seconds", "1", "--data-dir", work] + arguments)
            if result.returncode != status or words not in result.stderr:
                fail("%s: expected exit %d with '%s', got %d: %s" % (arguments, status, words, result.returncode,
                                                                   result.stderr))
        content = content_copy(work)
        path = os.path.join(content, "levels", "torn.template.json")
        with open(path, "w") as f:
            f.write('{"name": "Torn", "children": [ {')
        result = run([program, "--headless", "--fast", "--seconds", "1", "--data-dir", work, "--level-file", path],
                     env={"SIZESHIFT_CONTENT": content})
        if result.returncode != 3 or "torn.template.json" not in result.stderr:
            fail("a torn level file: expected exit 3 naming it, got %d: %s" % (result.returncode, result.stderr))
    print("%d bad arguments refused" % (len(cases) + 1))


def index_past_the_list_says_so(program):
    with tempfile.TemporaryDirectory() as work:
        result = run([program, "--headless", "--fast", "--level", "40", "--seconds", "1", "--seed", "3",
                      "--data-dir", work])
        with open(os.path.join(work, "sizeshift.log")) as f:
            log = f.read()
        if result.returncode != 0 or "Level index 40 is past the 30 authored levels: playing levels/level_" not in log:
            fail("no line on the random pick (exit %d):\n%s" % (result.returncode, log[-1500:]))
    print("the random pick is logged")


def report_plays_three_ways(program):
    build = os.path.dirname(os.path.dirname(program))
    result = run([CHECKER, "--build", build, os.path.join(LEVELS, "level_03.template.json")], timeout=600)
    for words in ("bot:            won", "wrong-size bot: lost", "no input:       lost", "won with no input: no",
                  "size tests: narrow at 110 (not big)"):
        if words not in result.stdout:
            fail("the report lacks '%s' (exit %d):\n%s%s" % (words, result.returncode, result.stdout, result.stderr))
    if result.returncode != 0:
        fail("the report of a sound level exited %d:\n%s" % (result.returncode, result.stdout))
    print(result.stdout)


CASES = {
    "generator-reproduces-shipped": generator_reproduces_shipped,
    "checker-reads-what-generator-wrote": checker_reads_what_generator_wrote,
    "checker-catches": checker_catches,
    "level-file-plays-unlisted": level_file_plays_unlisted,
    "level-file-refuses": level_file_refuses,
    "index-past-the-list-says-so": index_past_the_list_says_so,
    "report-plays-three-ways": report_plays_three_ways,
}

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in CASES:
        print(__doc__)
        sys.exit(2)
    CASES[sys.argv[1]](sys.argv[2] if len(sys.argv) > 2 else None)
