#!/usr/bin/env python3
"""soak_catches_faults.py SIZESHIFT WORK: the soak must fail, naming the fault, when the game around
it misbehaves. A wrapper stands in for the game: it always plays to win, and on its second launch
does one thing wrong per case."""

import pathlib
import shutil
import stat
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]

# What the wrapper does on its second launch, and what the soak must say about it.
CASES = [
    ("lost store", "rm -f \"$data/preferences.store\"", "started with level 0 and currency 0, the store held"),
    ("failed exit", "\"$game\" \"$@\"; exit 1", "exit status 1"),
]

WRAPPER = """#!/usr/bin/env bash
game={game}
count={work}/launches
launch=$(( $(cat "$count" 2>/dev/null || echo 0) + 1 ))
echo $launch > "$count"
args=()
for arg in "$@"; do
    [[ $previous == --data-dir ]] && data=$arg
    previous=$arg
    [[ $arg == --autoplay=wrong ]] && arg=--autoplay
    args+=("$arg")
done
set -- "${{args[@]}}"
if [[ $launch == 2 ]]; then
    {fault}
fi
exec "$game" "$@"
"""


def main():
    game, work = sys.argv[1], pathlib.Path(sys.argv[2])
    failures = 0
    for name, fault, expected in CASES:
        case = work / name.replace(" ", "-")
        shutil.rmtree(case, ignore_errors=True)
        case.mkdir(parents=True)
        wrapper = case / "game"
        wrapper.write_text(WRAPPER.format(game=game, work=case, fault=fault))
        wrapper.chmod(wrapper.stat().st_mode | stat.S_IXUSR)
        soak = subprocess.run(
            [sys.executable, str(ROOT / "scripts" / "soak"), "12", "--seed", "11", "--level-timeout", "60",
             "--executable", str(wrapper), "--data-dir", str(case / "data")],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        if soak.returncode != 1 or expected not in soak.stdout:
            failures += 1
            print("%s: the soak exited with %d and did not say %r:\n%s" %
                  (name, soak.returncode, expected, soak.stdout))
    print("%d passed, %d failed" % (len(CASES) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
