#!/usr/bin/env bash
# on_xvfb.sh LOG COMMAND...: runs COMMAND on an X server of its own and
# returns its status.
set -uo pipefail
source "$(dirname "$0")/../e2e/e2e_lib.sh"
log=$1
shift
start_xvfb "$log" || exit 1
"$@"
status=$?
stop_xvfb
exit $status
