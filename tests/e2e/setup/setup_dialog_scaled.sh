#!/usr/bin/env bash
# The setup dialog on a display of 120 pixels per inch, where the dialog font
# is 16 pixels high instead of 13: before FormCreate the layout grows by
# 16/13 (client 359 x 271, picture at (94, 12), label tops 167 and 197, label
# fonts of height -20, the setting's row at 233), the picture keeps its own
# pixels and size, and the labels are centred by their widths in the larger
# font.
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"

# A prefix of its own, copied from the run's, so that the resolution set here
# touches no other test.
[ -f "$WINEPREFIX/system.reg" ] || fail "no Wine prefix at $WINEPREFIX"
cp -a "$WINEPREFIX" "$E2E_TMP/prefix"
export WINEPREFIX="$E2E_TMP/prefix"
source "$VELTRANE_SOURCE_DIR/tests/e2e/setup/dialog_lib.sh"
install_dialog_font sseriff.fon
# The display first: Wine's desktop starts with the prefix's first program.
start_xvfb 1024 768
restart_wineserver
wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 120 /f >/dev/null 2>&1 ||
    fail "could not set the resolution"

text_height=$(probe extent "MS Sans Serif" -14 0 0 "0" | sed -n 's/^text_height=//p')
[ "$text_height" = 16 ] || fail "the dialog font is $text_height pixels high at 120 pixels per inch, not 16"

start_dialog /c
expect "client width" "$(fact client_width)" 359
expect "client height" "$(fact client_height)" 271
check_picture 94 12
check_label Label1 "$LINE" 167 -20
check_label Label2 "$ADDRESS" 197 -20
check_control "Animate every monitor" 10 236 165 21
check_control OK 180 233 81 28
check_control Cancel 268 233 81 28

probe close "$CAPTION" || fail "could not ask the dialog to close"
wait_exit "$DIALOG_PID" 10
expect "exit code" "$EXIT_CODE" 0
note "scaled setup dialog: all checks passed"
