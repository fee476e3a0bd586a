#!/usr/bin/env bash
# each_test_on_xvfb.sh LOG PROGRAM: runs every test of the GoogleTest
# PROGRAM, each in a process of its own (a test may make the application
# once), on an X server of its own; fails when one fails or none is listed.
set -uo pipefail
source "$(dirname "$0")/../e2e/e2e_lib.sh"
log=$1
program=$2
tests=$("$program" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
[ -n "$tests" ] || fail "$program lists no test"
start_xvfb "$log" || exit 1
failed=0
for test in $tests; do
  "$program" --gtest_filter="$test" || failed=1
done
stop_xvfb
exit $failed
