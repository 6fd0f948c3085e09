#!/usr/bin/env bash
# level_events.sh RESULT INDEX COMMAND...: runs the command (a sizeshift run with --print-events)
# and passes when its JSON lines show LevelStartRequested for the level index, then LevelStarted for
# it, then LevelFinished for it with the given LevelResult, in this order.
expected=$1
index=$2
shift 2
out=$(mktemp)
err=$(mktemp)
"$@" >"$out" 2>"$err"
status=$?
fail() {
    echo "$1"
    echo "--- events:"; grep -E '"event":"Level' "$out" | head -20
    echo "--- standard error (end):"; tail -5 "$err"
    rm -f "$out" "$err"
    exit 1
}
[[ $status -eq 0 ]] || fail "exit status $status"
# The line number of the first line matching each pattern, after the given line.
first_after() {
    awk -v after="$1" -v pattern="$2" 'NR > after && index($0, pattern) { print NR; exit }' "$out"
}
requested=$(first_after 0 "{\"event\":\"LevelStartRequested\",\"Index\":$index,")
[[ -n $requested ]] || fail "no LevelStartRequested for level $index"
started=$(first_after "$requested" "{\"event\":\"LevelStarted\",\"LevelIndex\":$index,")
[[ -n $started ]] || fail "no LevelStarted for level $index after its request"
finished=$(first_after "$started" "{\"event\":\"LevelFinished\",\"LevelIndex\":$index,")
[[ -n $finished ]] || fail "no LevelFinished for level $index after its start"
result=$(sed -n "${finished}p" "$out" | grep -o '"LevelResult":"[A-Za-z]*"')
[[ $result == "\"LevelResult\":\"$expected\"" ]] || fail "level $index ended with $result, expected $expected"
rm -f "$out" "$err"
