#!/usr/bin/env bash
# The setup dialog's setting on X11: the check box shows what is stored;
# a click on it then OK (or Enter) stores it in
# $XDG_CONFIG_HOME/veltrane/veltrane.conf and closes the dialog; Cancel and
# Escape close it and store nothing; Tab and Space reach the box; other
# lines of the file are kept; a malformed line is skipped, and the others
# count; a store that fails is shown in an error box, on every OK.
source "$(dirname "$0")/x11lib.sh"
start_xvfb 640 480
export XDG_CONFIG_HOME="$E2E_TMP/config"
CONF="$XDG_CONFIG_HOME/veltrane/veltrane.conf"

# Design places in the dialog: the check box's square (13 x 13 at 8,194;
# inside it 9 x 9 at 10,196), OK and Cancel.
BOX="14 200" OK="179 200" CANCEL="251 200"

open_dialog() {
    start_bg "$VELTRANE" /c
    app=$BG_PID
    win=$(wait_window "$CAPTION" 10) || fail "no dialog"
}
click_at() { xdotool mousemove --window "$win" $1 click 1; }
# ticked: the inside of the box shows black (the tick).
ticked() {
    window_shot "$win" "$E2E_TMP/shot.ppm"
    convert "$E2E_TMP/shot.ppm" -crop 9x9+10+196 +repage -format %c histogram:info:- | grep -qi "#000000"
}
closed() {
    wait_exit "$app" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$1: exit code $EXIT_CODE"
}
stored() { cat "$CONF" 2>/dev/null || echo "(nothing)"; }
stored_is() { [ "$(stored)" = "$2" ] || fail "$1: stored '$(stored)', expected '$2'"; }

# Nothing stored yet: the box is clear; a click ticks it; OK stores true.
open_dialog
wait_for 10 window_shot "$win" "$E2E_TMP/shot.ppm" || fail "no screenshot of the dialog"
ticked && fail "the box is ticked with nothing stored"
click_at "$BOX"
wait_for 10 ticked || fail "a click did not tick the box"
click_at "$OK"
closed "OK"
stored_is "tick, OK" "animate-every-monitor=true"
[ "$(stat -c %a "$(dirname "$CONF")")" = 700 ] || fail "the settings folder is not private"

# The stored setting is shown; cleared and then Cancel, or Escape: nothing stored.
for how in cancel escape; do
    open_dialog
    wait_for 10 ticked || fail "$how: the stored setting is not shown"
    click_at "$BOX"
    wait_for 10 eval '! ticked' || fail "$how: a click did not clear the box"
    case $how in
    cancel) click_at "$CANCEL" ;;
    escape) xdotool key Escape ;;
    esac
    closed "$how"
    stored_is "$how" "animate-every-monitor=true"
done

# From the keyboard: Tab takes the focus to the box, Space clears it, Enter
# stores it as it stands; other lines of the file stay.
printf '# kept by hand\nanimate-every-monitor=true\nother=1\n' >"$CONF"
open_dialog
wait_for 10 ticked || fail "enter: the stored setting is not shown"
xdotool key Tab space
wait_for 10 eval '! ticked' || fail "enter: Tab and Space did not clear the box"
xdotool key Return
closed "Enter"
stored_is "clear, Enter" "$(printf '# kept by hand\nanimate-every-monitor=false\nother=1')"

# A malformed file: the box is clear, one warning names the file, and the
# file stays as it is until OK.
printf 'animate-every-monitor=maybe\n' >"$CONF"
start_bg "$VELTRANE" /c 2>"$E2E_TMP/stderr"
app=$BG_PID
win=$(wait_window "$CAPTION" 10) || fail "no dialog over a malformed file"
wait_for 10 window_shot "$win" "$E2E_TMP/shot.ppm" || fail "no screenshot of the dialog"
ticked && fail "malformed: the box is ticked"
click_at "$CANCEL"
closed "malformed, Cancel"
[ "$(grep -c "$CONF" "$E2E_TMP/stderr")" = 1 ] || fail "malformed: warnings: $(cat "$E2E_TMP/stderr")"
stored_is "malformed, Cancel" "animate-every-monitor=maybe"
# A stray line does not cost the setting: it is skipped with one warning,
# and the line beside it counts.
printf 'stray\nanimate-every-monitor=true\n' >"$CONF"
start_bg "$VELTRANE" /c 2>"$E2E_TMP/stderr"
app=$BG_PID
win=$(wait_window "$CAPTION" 10) || fail "no dialog over a stray line"
wait_for 10 ticked || fail "stray line: the setting beside it is not shown"
click_at "$CANCEL"
closed "stray line, Cancel"
grep -q "^veltrane: $CONF, line 1: " "$E2E_TMP/stderr" && [ "$(wc -l <"$E2E_TMP/stderr")" -eq 1 ] ||
    fail "stray line: warnings: $(cat "$E2E_TMP/stderr")"

# A store that fails (a folder in the way of the file, a disk with no room:
# here a limit on file sizes) is shown in an error box that names the file
# and the system's reason, on every OK (or Enter) that fails; the dialog
# stays, and the old file is left as it was.
BOX_TITLE="Veltrane Screensaver"
box_shown() { ERROR_BOX=$(xdotool search --onlyvisible --name "^$BOX_TITLE\$" 2>/dev/null | head -n 1) && [ -n "$ERROR_BOX" ]; }
box_gone() { ! box_shown; }
has_text() {
    window_shot "$ERROR_BOX" "$E2E_TMP/box.ppm"
    [ "$(convert "$E2E_TMP/box.ppm" -fill white +opaque black -format '%[fx:mean*w*h]' info: | cut -d. -f1)" -lt \
        "$(convert "$E2E_TMP/box.ppm" -format '%[fx:w*h-50]' info: | cut -d. -f1)" ]
}
failures=(
    # how | what is there | the reason the box and the line give
    "folder in the way|folder|Is a directory"
    "no room|file|File too large"
)
for entry in "${failures[@]}"; do
    IFS='|' read -r how what reason <<<"$entry"
    rm -rf "$CONF"
    if [ "$what" = folder ]; then mkdir -p "$CONF/inside"; else printf 'animate-every-monitor=false\n# mine\n' >"$CONF"; fi
    before=$(ls -lR --time-style=full-iso "$(dirname "$CONF")"; cat "$CONF" 2>/dev/null || true)
    # The signal ignored, so that a write past the limit fails instead of
    # ending the program; standard error through a pipe, which the limit
    # does not stop.
    start_bg bash -c "trap '' XFSZ; [ '$what' = folder ] || ulimit -f 0; exec '$VELTRANE' /c" 2> >(cat >"$E2E_TMP/stderr")
    app=$BG_PID
    win=$(wait_window "$CAPTION" 10) || fail "$how: no dialog"
    wait_for 10 window_shot "$win" "$E2E_TMP/shot.ppm" || fail "$how: no screenshot of the dialog"
    click_at "$BOX"
    wait_for 10 ticked || fail "$how: a click did not tick the box"
    for attempt in OK Enter; do
        case $attempt in
        OK) click_at "$OK" ;;
        Enter) xdotool key Return ;;
        esac
        wait_for 10 box_shown || fail "$how, $attempt: no error box"
        wait_for 10 has_text || fail "$how, $attempt: the error box shows no text"
        still_running "$app" || fail "$how, $attempt: the dialog ended"
        xdotool key Escape
        wait_for 10 box_gone || fail "$how, $attempt: Escape did not close the error box"
    done
    still_running "$app" || fail "$how: the dialog ended"
    line="veltrane: The setting could not be stored ($CONF: $reason)."
    told_twice() { [ "$(grep -cxF "$line" "$E2E_TMP/stderr")" -eq 2 ]; }
    wait_for 10 told_twice || fail "$how: standard error holds: $(cat "$E2E_TMP/stderr")"
    click_at "$CANCEL"
    closed "$how, Cancel"
    [ "$before" = "$(ls -lR --time-style=full-iso "$(dirname "$CONF")"; cat "$CONF" 2>/dev/null || true)" ] ||
        fail "$how: the old file or folder changed"
    note "$how: two boxes, '$line'"
done
rm -rf "$CONF"

note "setting: OK, Cancel, Escape, Enter, malformed file, stray line, failed stores"
echo "PASS"
