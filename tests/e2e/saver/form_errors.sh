#!/usr/bin/env bash
# How the Win32 form layer reports an error raised by a handler: a box titled
# with the application's title shows the message, the message loop goes on
# (ticks keep coming while the box is open), and errors that come while a box
# is open are not stacked on top of it. An error in FormCreate is shown the
# same way and the form is still shown afterwards.
#
# form_errors.sh ERROR_PROBE WINDOW_TEXTS
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"
PROBE=$1 WINDOW_TEXTS=$2
TITLE="Error probe"

start_xvfb 800 600

# window_texts TITLE: the count of windows with that title, then the texts of
# the first one's children, without carriage returns.
window_texts() { local out; out=$(wine_run "$WINDOW_TEXTS" "$1"); printf '%s\n' "${out//$'\r'/}"; }
# ticks FILE: the probe's tick count (it rewrites the file on every tick, so a
# read may find it empty for a moment).
ticks() {
    local n i
    for i in $(seq 1 100); do
        n=$(tr -cd '0-9' <"$1" 2>/dev/null || true)
        [ -n "$n" ] && { echo "$n"; return 0; }
        sleep 0.01
    done
    echo 0
}

# wait_box TEXT SECONDS: waits until the one box shows TEXT (an extended
# regular expression for a whole line).
wait_box() {
    local i texts
    for i in $(seq 1 $(($2 * 4))); do
        texts=$(window_texts "$TITLE")
        if [ "$(head -n 1 <<<"$texts")" = 1 ] && grep -Eqx "$1" <<<"$texts"; then return 0; fi
        sleep 0.25
    done
    fail "no error box showing '$1'; windows titled '$TITLE' and their texts: $texts"
}

# ------------------------------------------------------- failing ticks
counter="$E2E_TMP/ticks.txt"
start_bg wine64 "$PROBE" ticks "$(winpath "$counter")"
probe=$BG_PID
wait_box "tick 1 failed" 20
note "the first failing tick is shown"

# While the box is open the ticks go on, and their errors add no box.
before=$(ticks "$counter")
sleep 1
after=$(ticks "$counter")
[ "$after" -gt $((before + 5)) ] || fail "ticks stopped while the box was open ($before, then $after)"
texts=$(window_texts "$TITLE")
[ "$(head -n 1 <<<"$texts")" = 1 ] || fail "error boxes were stacked: $(head -n 1 <<<"$texts") open"
grep -qx "tick 1 failed" <<<"$texts" || fail "the open box changed its message: $texts"
note "ticks went on while the box was open ($before, then $after), one box only"

# Closing it lets a later failure show its own box.
xdotool key Return
wait_box "tick ([2-9]|[1-9][0-9]+) failed" 10
note "after closing the box a later failure shows: $(window_texts "$TITLE" | grep -E 'tick [0-9]+ failed')"
still_running "$probe" || fail "the probe ended"
kill "$probe" 2>/dev/null || true
wineserver -k 2>/dev/null || true

# ------------------------------------------------------- failing FormCreate
counter="$E2E_TMP/create-ticks.txt"
start_bg wine64 "$PROBE" create "$(winpath "$counter")"
probe=$BG_PID
wait_box "creation failed" 20
note "the failed creation is shown"
xdotool key Return
wait_window "Probe form" 10 >/dev/null || fail "the form was not shown after its creation failed"
before=$(ticks "$counter")
sleep 0.5
[ "$(ticks "$counter")" -gt "$before" ] || fail "the form's timer does not run"
note "the form is shown and its timer runs"

note "all error checks passed"
