#!/usr/bin/env bash
# The setup dialog at 144, 192 and 200 pixels per inch (Xft.dpi, as a desktop
# sets it): the whole design enlarged by the ratio of the dialog font's height
# to the design's 13 pixels (at 200 its font is 26 pixels high: twice the
# design), the picture too: its box where the scaled design puts it, at the
# scaled size, with nothing of it outside that box, and its pixels MINIBMP
# scaled (shows_mini: a whole multiple repeats every pixel, other ratios
# average what each pixel covers).
source "$(dirname "$0")/x11lib.sh"
# The server keeps its resources while no client is connected (-noreset).
start_xvfb 1024 768
export XDG_CONFIG_HOME="$E2E_TMP/config"

# colours FILE GEOMETRY: how many colours that part of FILE holds.
colours() { convert "$1" -crop "$2" +repage -format '%k' info:; }
grey_only() { [ "$(colours "$1" "$2")" = 1 ] && [ "$(convert "$1" -crop "$2" +repage -format '%[pixel:p{0,0}]' info:)" = "srgb(240,240,240)" ]; }

for dpi in 144 192 200; do
    echo "Xft.dpi: $dpi" | xrdb -merge
    start_bg "$VELTRANE" /c
    app=$BG_PID
    win=$(wait_window "$CAPTION" 10) || fail "$dpi: no dialog"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    # The dialog font's height at this resolution, as the client size tells it.
    m=""
    for n in $(seq 14 40); do
        [ "$(scaled 292 "$n")x$(scaled 220 "$n")" = "${WIDTH}x$HEIGHT" ] && m=$n
    done
    [ -n "$m" ] || fail "$dpi: a client size of ${WIDTH}x$HEIGHT is not the design's 292x220 scaled"
    x=$(scaled 76 "$m") y=$(scaled 10 "$m") w=$(scaled 152 "$m") h=$(scaled 112 "$m")
    # (The window shows before it is painted: screenshots until the picture is there.)
    picture_shown() {
        window_shot "$win" "$E2E_TMP/dialog.ppm" &&
            convert "$E2E_TMP/dialog.ppm" -crop "${w}x$h+$x+$y" +repage "$E2E_TMP/shown.png" &&
            shows_mini "$E2E_TMP/shown.png" "$m" >/dev/null
    }
    if ! wait_for 10 picture_shown; then
        why=$(shows_mini "$E2E_TMP/shown.png" "$m") || fail "$dpi: the picture $why"
    fi
    # Nothing of the picture outside its box: the ground on every side of it.
    for side in "$((w + 2))x1+$((x - 1))+$((y - 1))" "$((w + 2))x1+$((x - 1))+$((y + h))" \
        "1x$h+$((x - 1))+$y" "1x$h+$((x + w))+$y"; do
        grey_only "$E2E_TMP/dialog.ppm" "$side" || fail "$dpi: the picture is not in its box ($side is not the ground)"
    done
    "$PROBE" close "$win"
    wait_exit "$app" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$dpi: exit code $EXIT_CODE"
    note "$dpi pixels per inch: text $m pixels high, dialog ${WIDTH}x$HEIGHT, picture ${w}x$h at $x,$y"
done
echo "PASS"
