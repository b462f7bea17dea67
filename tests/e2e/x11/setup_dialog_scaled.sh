#!/usr/bin/env bash
# The setup dialog at 144, 192 and 200 pixels per inch (Xft.dpi, as a desktop
# sets it): the whole design enlarged by the ratio of the dialog font's height
# to the design's 13 pixels (at 200 its font is 26 pixels high: twice the
# design), the picture too: its box where the scaled design
# puts it, at the scaled size, with nothing of it outside that box, and its
# pixels MINIBMP scaled (each the average of what it covers, as ImageMagick's
# -scale makes it, within one level; a whole multiple repeats every pixel).
source "$(dirname "$0")/x11lib.sh"
# The server keeps its resources while no client is connected (-noreset).
start_xvfb 1024 768
export XDG_CONFIG_HOME="$E2E_TMP/config"

# MINIBMP, from the stored DIB with a BMP file header in front.
le32() {
    local v=$1
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))"
}
dib="$VELTRANE_SOURCE_DIR/resources/MINIBMP.dib"
{ printf 'BM'; le32 $((14 + $(stat -c %s "$dib"))); le32 0; le32 54; cat "$dib"; } >"$E2E_TMP/mini.bmp"

# scaled VALUE M: VALUE * M / 13 rounded to the nearest, halves up.
scaled() { echo $(((2 * $1 * $2 + 13) / 26)); }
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
    window_shot "$win" "$E2E_TMP/dialog.ppm"
    convert "$E2E_TMP/dialog.ppm" -crop "${w}x$h+$x+$y" +repage "$E2E_TMP/shown.png"
    if [ $((m % 13)) -eq 0 ]; then
        convert "$E2E_TMP/mini.bmp" -sample "${w}x$h!" "$E2E_TMP/expected.png"
        diff=$(compare -metric AE "$E2E_TMP/shown.png" "$E2E_TMP/expected.png" null: 2>&1 || true)
        [ "$diff" = 0 ] || fail "$dpi: $diff pixels differ from MINIBMP repeated $((m / 13)) times"
    else
        convert "$E2E_TMP/mini.bmp" -scale "${w}x$h!" "$E2E_TMP/expected.png"
        diff=$(compare -metric PAE "$E2E_TMP/shown.png" "$E2E_TMP/expected.png" null: 2>&1 || true)
        [ "${diff%% *}" -le 257 ] 2>/dev/null || fail "$dpi: the picture differs from MINIBMP scaled by $m/13: $diff"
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
