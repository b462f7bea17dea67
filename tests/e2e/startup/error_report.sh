# A preview start with a handle that is not a number ends in the error report:
# on Windows the "Application Error" box, closed by a key, then exit code 1;
# on Linux the same text on standard error and exit code 1.
# Arguments: windows|linux, the program, the box reader (Windows).
source "$(dirname "$0")/common.sh"
program=$2 reader=${3:-}

start_xvfb 640 480
message="'12AB' is not a valid integer value\\."

if [ "$PLATFORM" = windows ]; then
    start_bg "${RUN[@]}" "$program" /p 12ab
    pid=$BG_PID
    box=$(wait_window "Application Error" 60) || fail "no Application Error box"
    "${RUN[@]}" "$reader" "Application Error" | tr -d '\r' >"$E2E_TMP/box.txt"
    cat "$E2E_TMP/box.txt"
    grep -qxE "text: Exception EConvertError in module Veltrane\\.scr at [0-9A-F]{8}\\.\\\\r\\\\n${message}\\\\r\\\\n" \
        "$E2E_TMP/box.txt" || fail "unexpected text in the box"
    grep -qx "button: OK" "$E2E_TMP/box.txt" || fail "the box has no OK button"
    grep -qx "icon" "$E2E_TMP/box.txt" || fail "the box shows no icon"
    still_running "$pid" || fail "the program ended while its box was open"
    xdotool windowfocus --sync "$box" key Return
    wait_exit "$pid" 30
else
    start_bg "${RUN[@]}" "$program" /p 12ab 2>"$E2E_TMP/stderr.txt"
    wait_exit "$BG_PID" 30
    cat "$E2E_TMP/stderr.txt"
    [ "$(wc -l <"$E2E_TMP/stderr.txt")" = 2 ] || fail "expected two lines on standard error"
    head -n 1 "$E2E_TMP/stderr.txt" | grep -qxE "Exception EConvertError in module veltrane at [0-9A-F]{8}\\." ||
        fail "unexpected first line"
    tail -n 1 "$E2E_TMP/stderr.txt" | grep -qx "$message" || fail "unexpected second line"
fi
[ "$EXIT_CODE" = 1 ] || fail "exit code $EXIT_CODE, expected 1"
note "ok"
