#!/usr/bin/env bash
# expect_exit.sh STATUS COMMAND...: runs the command and passes when it exits with STATUS; a
# non-zero status must come with a one-line reason on standard error.
expected=$1
shift
stderr_file=$(mktemp)
"$@" 2>"$stderr_file" >/dev/null
status=$?
if [[ $status -ne $expected ]]; then
    echo "expected exit status $expected, got $status"; cat "$stderr_file"; rm -f "$stderr_file"; exit 1
fi
if [[ $expected -ne 0 && ! -s $stderr_file ]]; then
    echo "expected a reason on standard error"; rm -f "$stderr_file"; exit 1
fi
rm -f "$stderr_file"
