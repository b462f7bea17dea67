#!/usr/bin/env bash
# The setup dialog's setting under Wine: the check box shows what the
# registry holds (HKCU\Software\Veltrane, AnimateEveryMonitor); a click on it
# then OK (or Enter) stores it as a DWORD of 1 or 0 and closes the dialog;
# Cancel, Escape and the close box close it and store nothing; a store that
# fails is shown in an error box on every OK.
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$VELTRANE_SOURCE_DIR/tests/e2e/setup/dialog_lib.sh"

install_dialog_font sserife.fon
start_xvfb 1024 768
restart_wineserver
KEY='HKCU\Software\Veltrane'
wine64 reg delete "$KEY" /f >/dev/null 2>&1 || true

# stored: the value's type and data as reg shows them, or "none".
stored() {
    local line
    line=$(wine64 reg query "$KEY" /v AnimateEveryMonitor 2>/dev/null | tr -d '\r' | grep AnimateEveryMonitor) ||
        { echo none; return; }
    awk '{ print $2, $3 }' <<<"$line"
}
stored_is() { expect "$1: stored" "$(stored)" "$2"; }

box_checked() { INFO=$(probe window "$CAPTION" 2) && field "$(child_line "Animate every monitor")" checked; }
box_is() { [ "$(box_checked)" = "$1" ]; }
# click_on TEXT: a left click in the middle of the control with that caption.
click_on() {
    local line
    line=$(child_line "$1")
    [ -n "$line" ] || fail "no control shows '$1'"
    xdotool mousemove $(($(fact client_x) + $(field "$line" left) + $(field "$line" width) / 2)) \
        $(($(fact client_y) + $(field "$line" top) + $(field "$line" height) / 2)) click 1
}
toggle_box() {
    local want=$((1 - $(box_checked)))
    click_on "Animate every monitor"
    wait_for 10 box_is "$want" || fail "$1: a click on the check box did not make it $want"
}
closed() {
    wait_exit "$DIALOG_PID" 10
    expect "$1: exit code" "$EXIT_CODE" 0
}

# Nothing stored: the box is clear; ticked and OK: a DWORD of 1.
start_dialog /c
expect "box with nothing stored" "$(box_checked)" 0
toggle_box "first"
click_on OK
closed "tick, OK"
stored_is "tick, OK" "REG_DWORD 0x1"

# The stored setting is shown; cleared, then Cancel, Escape or the close box: nothing stored.
for how in cancel escape close-box; do
    start_dialog /c
    expect "$how: box shows the stored setting" "$(box_checked)" 1
    toggle_box "$how"
    case $how in
    cancel) click_on Cancel ;;
    escape) xdotool key --clearmodifiers Escape ;;
    close-box) probe close "$CAPTION" || fail "could not ask the dialog to close" ;;
    esac
    closed "$how"
    stored_is "$how" "REG_DWORD 0x1"
done

# Cleared, then Enter: a DWORD of 0.
start_dialog /c
toggle_box "enter"
xdotool key --clearmodifiers Return
closed "clear, Enter"
stored_is "clear, Enter" "REG_DWORD 0x0"

# A key the user may not write: every OK (or Enter) that fails shows the
# system's stop box, titled with the application's title, naming the value
# and the system's reason; the dialog stays and the value stays as it was.
probe settings deny || fail "could not make the settings' key unwritable"
start_dialog /c
toggle_box "denied"
for attempt in OK Enter; do
    case $attempt in
    OK) click_on OK ;;
    Enter) xdotool key --clearmodifiers Return ;;
    esac
    BOX=$(probe window "Veltrane Screensaver" 10) || fail "denied, $attempt: no error box"
    grep -q "^child class=Static .* text=The setting could not be stored (HKCU\\\\Software\\\\Veltrane[^:]*: ..*)\.\$" <<<"$BOX" ||
        fail "denied, $attempt: the box shows: $(grep '^child' <<<"$BOX")"
    still_running "$DIALOG_PID" || fail "denied, $attempt: the dialog ended"
    xdotool key --clearmodifiers Return
    gone() { ! probe window "Veltrane Screensaver" 0 >/dev/null; }
    wait_for 10 gone || fail "denied, $attempt: Return did not close the box"
done
note "denied: $(grep -o 'text=The setting.*' <<<"$BOX")"
click_on Cancel
closed "denied, Cancel"
probe settings allow || fail "could not make the settings' key writable again"
stored_is "denied" "REG_DWORD 0x0"

expect "addresses opened" "$(wc -l <"$OPENED")" 0
wine64 reg delete "$KEY" /f >/dev/null 2>&1 || true
note "setting: OK, Cancel, Escape, close box, Enter"
