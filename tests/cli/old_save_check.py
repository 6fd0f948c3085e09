#!/usr/bin/env python3
"""A save written by an earlier build loads unchanged: the game state and settings the current
build prints after loading it (--dump-prefs) equal what the earlier build printed, and the store
it writes back keeps them."""

import json
import os
import shutil
import subprocess
import sys
import tempfile


def dump_of(binary, data):
    """Runs the game a tenth of a second on the data folder and returns what --dump-prefs printed."""
    run = subprocess.run([binary, "--headless", "--fast", "--seconds", "0.1", "--dump-prefs",
                          "--data-dir", data], capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        raise SystemExit(f"the game exited {run.returncode}:\n{run.stdout}{run.stderr}")
    text = run.stdout
    return json.loads(text if text.startswith("{") else text[text.index("\n{") + 1:])


def main(binary, fixture):
    with open(os.path.join(fixture, "expected_dump.json"), encoding="utf-8") as file:
        expected = json.load(file)
    failures = 0
    with tempfile.TemporaryDirectory() as data:
        shutil.copy(os.path.join(fixture, "preferences.store"), data)
        # The second load reads the store this build wrote back on exit.
        for load in ("first", "second"):
            dump = dump_of(binary, data)
            for key, value in expected.items():
                if dump.get(key) != value:
                    print(f"{key} changed at the {load} load:\n--- earlier build\n{value}\n"
                          f"--- this build\n{dump.get(key)}")
                    failures += 1
    if failures == 0:
        print(f"{', '.join(expected)} load unchanged")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
