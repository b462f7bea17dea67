#!/usr/bin/env bash
# The setup dialog on displays of 120, 144, 192 and 200 pixels per inch
# (Wine's LogPixels): before FormCreate the whole design grows by the ratio of
# the dialog font's height there to the design's 13 pixels (at 200 twice the
# design: every pixel of the picture doubled), the picture too: its
# box where the scaled design puts it, at the scaled size, showing MINIBMP
# scaled (check_picture). At 120 (a font 16 pixels high) also the labels,
# centred by their widths in the larger font, and the setting's row: client
# 359 x 271, picture 187 x 138 at (94, 12), label tops 167 and 197, label
# fonts of height -20, the row at 233.
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"

# A prefix of its own, copied from the run's, so that the resolution set here
# touches no other test.
[ -f "$WINEPREFIX/system.reg" ] || fail "no Wine prefix at $WINEPREFIX"
cp -a "$WINEPREFIX" "$E2E_TMP/prefix"
export WINEPREFIX="$E2E_TMP/prefix"
source "$VELTRANE_SOURCE_DIR/tests/e2e/setup/dialog_lib.sh"
# The display first: Wine's desktop starts with the prefix's first program.
start_xvfb 1024 768

# resolution | the dialog font's file: the bitmap font of 120 pixels per inch,
# else none, so that the TrueType MS Sans Serif of Wine's own fonts scales to
# any height, as a system's outline font does at high resolutions
for row in "120|sseriff.fon" "144|" "192|" "200|"; do
    IFS='|' read -r dpi font <<<"$row"
    restart_wineserver
    rm -f "$WINEPREFIX"/drive_c/windows/Fonts/sserif*.fon
    [ -z "$font" ] || install_dialog_font "$font"
    wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 ||
        fail "$dpi: could not set the resolution"
    # The dialog font, MS Sans Serif 8 points: -11 pixels at 96 pixels per inch.
    m=$(probe extent "MS Sans Serif" $(((-11 * dpi - 48) / 96)) 0 0 "0" | sed -n 's/^text_height=//p')
    [ -n "$m" ] && [ "$m" -gt 13 ] || fail "$dpi: the dialog font is '$m' pixels high"

    start_dialog /c
    expect "$dpi: client size" "$(fact client_width)x$(fact client_height)" "$(scaled 292 "$m")x$(scaled 220 "$m")"
    check_picture "$(scaled 76 "$m")" "$(scaled 10 "$m")" "$m"
    if [ "$dpi" = 120 ]; then
        expect "text height at 120" "$m" 16
        check_label Label1 "$LINE" 167 -20
        check_label Label2 "$ADDRESS" 197 -20
        check_control "Animate every monitor" 10 236 165 21
        check_control OK 180 233 81 28
        check_control Cancel 268 233 81 28
    fi
    probe close "$CAPTION" || fail "$dpi: could not ask the dialog to close"
    wait_exit "$DIALOG_PID" 10
    expect "$dpi: exit code" "$EXIT_CODE" 0
    note "$dpi pixels per inch: text $m pixels high, picture $(scaled 152 "$m")x$(scaled 112 "$m")"
done
note "scaled setup dialog: all checks passed"
