#!/usr/bin/env bash
# The setup dialog on X11: its size, place and look, the hand pointer over
# the picture, the text line and the address; a click on any of them
# runs the desktop's opener with the address as its only argument (a
# recording stand-in first on PATH); with no opener at all a click says what
# is missing in one line; the close request of a window manager ends the
# program and stores nothing. (The setting's row: setup_setting.sh.)
source "$(dirname "$0")/x11lib.sh"
start_xvfb 640 480
export XDG_CONFIG_HOME="$E2E_TMP/config"

link=$(. "$VELTRANE_BUILD_DIR/package.env" && echo "$VELTRANE_HOMEPAGE")
[ -n "$link" ] || fail "cannot find the maker's address in the build's package.env"
mkdir -p "$E2E_TMP/bin"
export RECORD="$E2E_TMP/opened.txt"
cat >"$E2E_TMP/bin/xdg-open" <<'SH'
#!/bin/sh
# Records how it was called: the number of arguments, then each of them.
{ echo "$#"; for a in "$@"; do echo "$a"; done; } >>"$RECORD"
SH
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"

recorded() { [ -f "$RECORD" ] && wc -l <"$RECORD" || echo 0; }
recorded_is() { [ "$(recorded)" -eq "$1" ]; }
no_zombies() { ! ps -o stat= --ppid "$1" | grep -q Z; }

# The hand pointer's image, from a window of our own that shows it (in the
# corner the dialog leaves free).
start_probe_window 100 100 hand
xdotool mousemove 50 50
hand=$("$PROBE" cursor)
[ "$hand" != hidden ] || fail "no reference image of the hand pointer"
pointer_is() { [ "$("$PROBE" cursor)" = "$1" ]; }
pointer_is_not() { ! pointer_is "$1"; }

for args in "/c" "" "/c:4660"; do
    rm -f "$RECORD"
    start_bg "$VELTRANE" $args
    app=$BG_PID
    win=$(wait_window "$CAPTION" 10) || fail "'$args': no dialog"

    # Fixed size 292 x 220, centred on the screen, and not resizable.
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "$WIDTH x $HEIGHT" = "292 x 220" ] || fail "'$args': size $WIDTH x $HEIGHT"
    [ "$X,$Y" = "174,130" ] || fail "'$args': at $X,$Y, not centred"
    hints=$(xprop -id "$win" WM_NORMAL_HINTS)
    grep -q "minimum size: 292 by 220" <<<"$hints" && grep -q "maximum size: 292 by 220" <<<"$hints" ||
        fail "'$args': size hints $hints"

    # The picture at (76, 10) as stored, on the button-face grey; the two
    # lines centred (their ink, within a pixel or two of the middle column
    # 146), the first black, the address blue.
    # (The window shows before it is painted: the look is taken once both
    # lines have ink.)
    painted() {
        window_shot "$win" "$E2E_TMP/dialog.ppm" && "$PROBE" ink "$E2E_TMP/dialog.ppm" 136 20 >/dev/null &&
            "$PROBE" ink "$E2E_TMP/dialog.ppm" 160 20 >/dev/null
    }
    wait_for 10 painted || fail "'$args': the dialog's lines are not drawn"
    "$PROBE" picture "$E2E_TMP/dialog.ppm" 76 10 || fail "'$args': the picture is not MINIBMP at (76, 10)"
    [ "$("$PROBE" count "$E2E_TMP/dialog.ppm" 0 1 240 240 240)" -eq 292 ] || fail "'$args': the ground is not grey"
    for line in "136 black 0 0 0" "160 blue 0 0 255"; do
        read -r top colour r g b <<<"$line"
        read -r first last <<<"$("$PROBE" ink "$E2E_TMP/dialog.ppm" "$top" 20)" || fail "'$args': no text at row $top"
        mid=$(((first + last) / 2))
        [ $((mid - 146)) -ge -3 ] && [ $((mid - 146)) -le 3 ] || fail "'$args': text at row $top spans $first-$last"
        [ "$("$PROBE" count "$E2E_TMP/dialog.ppm" "$top" 20 $r $g $b)" -gt 20 ] || fail "'$args': text at row $top not $colour"
    done

    # The hand over each of the three, and not over the bare dialog.
    xdotool mousemove --window "$win" 20 100
    wait_for 10 pointer_is_not "$hand" || fail "'$args': the hand over the bare dialog"
    # Each of the three shows the hand and opens the address once; the dialog stays open.
    n=0
    for target in "152 66 picture" "146 145 text line" "146 169 address"; do
        read -r x y name <<<"$target"
        xdotool mousemove --window "$win" "$x" "$y"
        wait_for 10 pointer_is "$hand" || fail "'$args': no hand over the $name"
        xdotool click 1
        n=$((n + 2))
        wait_for 10 recorded_is $n || fail "'$args': a click on the $name opened nothing"
        [ "$(tail -n 2 "$RECORD" | tr '\n' ' ')" = "1 $link " ] || fail "'$args': the $name opened: $(tail -n 2 "$RECORD")"
    done
    still_running "$app" || fail "'$args': the dialog closed after a click"
    wait_for 10 no_zombies "$app" || fail "'$args': the opener was not reaped"

    # Pressed on the address but released elsewhere, or a click on the bare
    # dialog: nothing opens.
    xdotool mousemove --window "$win" 146 169 mousedown 1 mousemove --window "$win" 20 100 mouseup 1
    xdotool mousemove --window "$win" 20 100 click 1
    sleep 0.5
    recorded_is $n || fail "'$args': something opened without a click on the three"

    "$PROBE" close "$win"
    wait_exit "$app" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "'$args': exit code $EXIT_CODE after closing"
    [ ! -e "$XDG_CONFIG_HOME" ] || fail "'$args': closing the dialog stored something"
    note "'$args': dialog, three clicks, closed"
done

# No opener on the machine (no xdg-utils): a click says so in one line that
# names what is missing, and the dialog stays open.
mkdir -p "$E2E_TMP/empty"
start_bg env PATH="$E2E_TMP/empty" "$VELTRANE" /c 2>"$E2E_TMP/err.txt"
app=$BG_PID
win=$(wait_window "$CAPTION" 10) || fail "no opener: no dialog"
said_once() { [ "$(wc -l <"$E2E_TMP/err.txt")" -eq 1 ]; }
xdotool mousemove --window "$win" 146 169 click 1
wait_for 10 said_once || fail "no opener: a click said '$(cat "$E2E_TMP/err.txt")'"
grep -q "^veltrane: cannot open $link: xdg-open (of xdg-utils) cannot be started: " "$E2E_TMP/err.txt" ||
    fail "no opener: said '$(cat "$E2E_TMP/err.txt")'"
still_running "$app" || fail "no opener: the dialog closed"
"$PROBE" close "$win"
wait_exit "$app" 10
[ "$EXIT_CODE" -eq 0 ] || fail "no opener: exit code $EXIT_CODE after closing"
note "no opener: $(cat "$E2E_TMP/err.txt")"
echo "PASS"
