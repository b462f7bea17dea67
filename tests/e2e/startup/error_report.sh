# A preview start with a handle that is not a number ends in the error report:
# on Windows the "Application Error" box, closed by a key, then exit code 1;
# on Linux one line on standard error, as a Unix tool's, and exit code 1.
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
    [ "$(wc -l <"$E2E_TMP/stderr.txt")" = 1 ] || fail "expected one line on standard error"
    grep -qx "veltrane: '12AB' is not a valid integer value" "$E2E_TMP/stderr.txt" || fail "unexpected message"
    # Without a server: the display it could not open, by the name it was given.
    for display in ":7919" ""; do
        set +e
        DISPLAY=$display "${RUN[@]}" "$program" /s 2>"$E2E_TMP/stderr.txt"
        code=$?
        set -e
        cat "$E2E_TMP/stderr.txt"
        [ "$code" = 1 ] || fail "DISPLAY='$display': exit code $code"
        [ "$(cat "$E2E_TMP/stderr.txt")" = "veltrane: cannot open display \"$display\"" ] ||
            fail "DISPLAY='$display': unexpected message"
    done
fi
[ "$EXIT_CODE" = 1 ] || fail "exit code $EXIT_CODE, expected 1"
note "ok"
