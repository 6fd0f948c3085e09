#!/usr/bin/env python3
"""steering_check.py SIZESHIFT CONTENT DATA_DIR: steering from the command line, as a player's finger
on the shipped main scene: a --script accepts the policy, presses play and drags on the headless
1080 x 1920 screen while the follow camera chases the giant; its "position Giant" lines tell where
the giant is. A finger held still for a second after a drag holds the giant still; a quarter of the
screen's width moves it by the finger's way at the touch depth (35 in front of the camera, through
the shipped follow camera's field of view); a drag past the edge pins it at the corridor's edge."""

import json
import math
import pathlib
import shutil
import subprocess
import sys

WIDTH, HEIGHT = 1080, 1920
TOUCH_DEPTH = 35.0
CORRIDOR = 4.0
Y = int(HEIGHT * 0.42)


def fail(reason):
    print("steering: " + reason)
    sys.exit(1)


def follow_camera_fov(content):
    scene = json.loads((content / "scenes" / "main.scene.json").read_text())
    for item in scene["objects"]:
        if item.get("name") == "Follow Camera":
            for component in item["components"]:
                if component["type"] == "VirtualCamera":
                    return float(component["fieldOfView"])
    fail("the main scene has no Follow Camera with a VirtualCamera")


def script():
    lines = [
        "until Canvas/PolicyPanel/Content/Card/AcceptButton 5",
        "wait 0.5",
        "click Canvas/PolicyPanel/Content/Card/AcceptButton",
        "until Canvas/HomePanel/Content/PlayButton 5",
        "wait 0.5",
        "click Canvas/HomePanel/Content/PlayButton",
        "wait 1.5",
        "position Giant(Clone)  # start",
        "press 540 %d" % Y,
    ]
    # 60 px to the right over six frames, then the finger stays down and still for a second.
    lines += ["move %d %d" % (540 + 10 * i, Y) for i in range(1, 7)]
    lines += [
        "position Giant(Clone)  # after the drag",
        "wait 1",
        "position Giant(Clone)  # after the hold",
        "release",
        "wait 1",
        "position Giant(Clone)  # before the quarter",
        "drag 75%% %d 50%% %d 0.3" % (Y, Y),
        "wait 0.5",
        "position Giant(Clone)  # after the quarter",
        "drag 10%% %d 100%% %d 0.5" % (Y, Y),
        "wait 0.5",
        "position Giant(Clone)  # right edge",
        "drag 100%% %d 0%% %d 0.5" % (Y, Y),
        "wait 0.5",
        "position Giant(Clone)  # left edge",
        "quit",
    ]
    return "\n".join(lines) + "\n"


def main():
    executable, content, data = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(data, ignore_errors=True)
    data.mkdir(parents=True)
    path = data / "steering.txt"
    path.write_text(script())
    run = subprocess.run([executable, "--headless", "--fast", "--seed", "5", "--script", str(path),
                          "--data-dir", str(data)],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, timeout=300)
    if run.returncode != 0:
        fail("sizeshift exited with %d: %s" % (run.returncode, run.stderr.strip().splitlines()[-1:]))
    xs = [json.loads(line)["x"] for line in run.stdout.splitlines() if line.startswith('{"position"')]
    if len(xs) != 7:
        fail("expected 7 positions of the giant, got %d:\n%s\n%s" % (len(xs), run.stdout, run.stderr))
    start, dragged, held, before, quarter, right, left = xs

    if abs(start) > 1e-3:
        fail("the giant starts off the middle: %.4f" % start)
    if dragged - start < 0.2:
        fail("a 60 px drag moved the giant only %.4f" % (dragged - start))
    if abs(held - dragged) >= 0.05:
        fail("a finger held still for 1 s moved the giant from %.4f to %.4f" % (dragged, held))

    fov = follow_camera_fov(content)
    screen_width = 2.0 * TOUCH_DEPTH * math.tan(math.radians(fov) / 2.0) * WIDTH / HEIGHT
    expected = -0.25 * screen_width
    if abs((quarter - before) - expected) > abs(expected) * 0.1:
        fail("a quarter of the screen moved the giant %.4f, expected %.4f" % (quarter - before, expected))

    if abs(right - CORRIDOR) > 1e-3 or abs(left + CORRIDOR) > 1e-3:
        fail("a drag past the edge left the giant at %.4f and %.4f instead of +-%.1f" % (right, left, CORRIDOR))
    print("steering: held %.4f -> %.4f, quarter %.4f (expected %.4f), edges %.4f %.4f" %
          (dragged, held, quarter - before, expected, right, left))


if __name__ == "__main__":
    main()
