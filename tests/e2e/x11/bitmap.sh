#!/usr/bin/env bash
# The X11 picture's checks against a real server: with shared memory, without
# it, and on a 16-bit server whose pixels are not the picture's 32-bit form.
source "$(dirname "$0")/x11lib.sh"

TESTS="$VELTRANE_BUILD_DIR/tests/platform/x11/x11_bitmap_server_tests"
[ -x "$TESTS" ] || fail "no tests at $TESTS"

run() {
    note "$1"
    "$TESTS" || fail "$1"
}

start_xvfb 64 16
run "24-bit server, shared memory"
start_xvfb 64 16 -extension MIT-SHM
run "24-bit server, no MIT-SHM"
XVFB_DEPTH=16 start_xvfb 64 16
run "16-bit server"
echo "PASS"
