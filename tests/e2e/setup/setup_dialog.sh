#!/usr/bin/env bash
# The setup dialog under Wine in Xvfb. Started with /c, without an argument,
# with Config or with /c:<handle>, the program opens a fixed dialog with a
# 292 x 220 client area and a close box only, centred on the screen; the
# picture sits at (76, 10) with MINIBMP's exact pixels; both labels are
# centred on the outer width by their measured widths; the picture and both
# labels show the hand and hand the address to the system's opener while the
# dialog stays open; the setting's row below (setup_setting.sh tries it);
# closing the dialog ends the program with exit code 0 and stores nothing.
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"
source "$VELTRANE_SOURCE_DIR/tests/e2e/setup/dialog_lib.sh"

install_dialog_font sserife.fon
cc -o "$E2E_TMP/x-cursor" "$VELTRANE_SOURCE_DIR/tests/e2e/setup/x-cursor.c" -lXfixes -lX11 ||
    fail "cannot build the pointer-shape reader"
start_xvfb 1024 768
restart_wineserver
wine64 reg delete 'HKCU\Software\Veltrane' /f >/dev/null 2>&1 || true

# The layout below is the design's: it holds where the dialog font is 13 high.
text_height=$(probe extent "MS Sans Serif" -11 0 0 "0" | sed -n 's/^text_height=//p')
[ "$text_height" = 13 ] || fail "the dialog font is $text_height pixels high here, not 13"

# A fixed dialog with a close box only, its client area 292 x 220, centred.
check_window() {
    expect "client width" "$(fact client_width)" 292
    expect "client height" "$(fact client_height)" 220
    expect "sizing border" "$(fact thickframe)" 0
    expect "minimise box" "$(fact minimizebox)" 0
    expect "maximise box" "$(fact maximizebox)" 0
    expect "system menu" "$(fact sysmenu)" 1
    expect "caption bar" "$(fact caption)" 1
    local ow oh
    ow=$(fact outer_width) oh=$(fact outer_height)
    expect "left edge (centred)" "$(fact outer_left)" $((($(fact screen_width) - ow) / 2))
    expect "top edge (centred)" "$(fact outer_top)" $((($(fact screen_height) - oh) / 2))

    # What a window manager is told: one size only; moving and closing are the only actions.
    local xid hints motif functions
    xid=$(wait_window "$CAPTION" 10) || fail "no X window titled $CAPTION"
    hints=$(xprop -id "$xid" WM_NORMAL_HINTS)
    grep -q "minimum size: 292 by 220" <<<"$hints" || fail "minimum size hint: $hints"
    grep -q "maximum size: 292 by 220" <<<"$hints" || fail "maximum size hint: $hints"
    motif=$(xprop -id "$xid" _MOTIF_WM_HINTS)
    functions=$(sed -n 's/.*= *0x[0-9a-f]*, *\(0x[0-9a-f]*\),.*/\1/p' <<<"$motif")
    [ -n "$functions" ] || fail "no window-manager functions: $motif"
    expect "window-manager functions (move, close)" "$((functions))" $((0x04 | 0x20))
}

# The dialog stays open: the process lives and its window is still shown.
check_still_open() {
    still_running "$DIALOG_PID" || fail "the program ended: $1"
    probe window "$CAPTION" 2 >/dev/null || fail "the dialog is gone: $1"
}

# pointer_shape_is X Y NAME: moves the pointer there and waits for that shape.
pointer_shape_is() {
    local shape="" i
    xdotool mousemove "$1" "$2"
    for i in $(seq 1 50); do
        shape=$("$E2E_TMP/x-cursor")
        [ "${shape%% *}" = "$3" ] && return 0
        sleep 0.1
    done
    fail "the pointer at $1,$2 shows '$shape', not $3"
}

# click_opens X Y WHAT: a left click there hands the address to the opener once.
click_opens() {
    local before i
    before=$(wc -l <"$OPENED")
    xdotool mousemove "$1" "$2" click 1
    for i in $(seq 1 100); do
        [ "$(wc -l <"$OPENED")" -gt "$before" ] && break
        sleep 0.1
    done
    [ "$(wc -l <"$OPENED")" -eq $((before + 1)) ] ||
        fail "a click on $3 reached the opener $(($(wc -l <"$OPENED") - before)) times"
    expect "opened by a click on $3" "$(tail -n 1 "$OPENED")" "1:$ADDRESS"
    check_still_open "after a click on $3"
}

# close_and_expect_exit_0 HOW OPENED: closes the dialog (Alt+F4 or WM_CLOSE);
# the program ends with exit code 0, and OPENED addresses were opened in all.
close_and_expect_exit_0() {
    case "$1" in
    alt-f4)
        # The dialog takes the keys once it has the focus; a click on its background does nothing.
        xdotool mousemove $(($(fact client_x) + 3)) $(($(fact client_y) + 3)) click 1
        xdotool key --clearmodifiers alt+F4
        ;;
    wm-close) probe close "$CAPTION" || fail "could not ask the dialog to close" ;;
    esac
    wait_exit "$DIALOG_PID" 10
    expect "exit code after closing with $1" "$EXIT_CODE" 0
    expect "addresses opened in all" "$(wc -l <"$OPENED")" "$2"
}

# ------------------------------------------------------------- /c, in full

start_dialog /c
check_window
check_picture 76 10
check_label Label1 "$LINE" 136 -16
check_label Label2 "$ADDRESS" 160 -16
check_control "Animate every monitor" 8 192 134 17
check_control OK 146 189 66 23
check_control Cancel 218 189 66 23

# Each label's text in its colour on the dialog's button-face colour.
cx=$(fact client_x) cy=$(fact client_y)
colors=$(probe colors)
btnface=$(sed -n 's/^btnface=//p' <<<"$colors") windowtext=$(sed -n 's/^windowtext=//p' <<<"$colors")
btnface=${btnface^^} windowtext=${windowtext^^}
colours_in() { convert "$E2E_TMP/dialog.ppm" -crop "$1" +repage -format %c histogram:info:- | tr 'a-f' 'A-F'; }
rect_of() { echo "$(field "$1" width)x$(field "$1" height)+$((cx + $(field "$1" left)))+$((cy + $(field "$1" top)))"; }
l1=$(child_line "$LINE") l2=$(child_line "$ADDRESS") picture=$(child_line "")
for entry in "Label1|$l1|$windowtext" "Label2|$l2|0000FF"; do
    IFS='|' read -r name line colour <<<"$entry"
    colours=$(colours_in "$(rect_of "$line")")
    grep -q "#$colour" <<<"$colours" || fail "$name shows no pixel of #$colour"
    grep -q "#$btnface" <<<"$colours" || fail "$name's background is not the button face #$btnface"
done
colours_in "4x4+$((cx + 2))+$((cy + 2))" | grep -q "#$btnface" || fail "the dialog is not in the button-face colour"

# The hand over the picture and both labels, the arrow beside them.
centre() { echo $((cx + $(field "$1" left) + $(field "$1" width) / 2)) $((cy + $(field "$1" top) + $(field "$1" height) / 2)); }
pointer_shape_is $(centre "$picture") hand2
pointer_shape_is $((cx + 3)) $((cy + 3)) left_ptr
pointer_shape_is $(centre "$l1") hand2
pointer_shape_is $(centre "$l2") hand2

# Each of the three opens the same address; the dialog stays.
click_opens $(centre "$picture") "the picture"
click_opens $(centre "$l1") "the text line"
click_opens $(centre "$l2") "the address"
click_opens $(centre "$picture") "the picture again"
# The dialog's own background is no link.
xdotool mousemove $((cx + 3)) $((cy + 3)) click 1
sleep 0.5
expect "addresses opened after a click beside the links" "$(wc -l <"$OPENED")" 4
check_still_open "after a click beside the links"

close_and_expect_exit_0 alt-f4 4
wine64 reg query 'HKCU\Software\Veltrane' >/dev/null 2>&1 && fail "closing the dialog stored a setting"

# ------------------------------------------------- the other setup requests

for args in "" "Config" "/c:4660"; do
    if [ -z "$args" ]; then start_dialog; else start_dialog "$args"; fi
    check_window
    [ -n "$(child_line "$ADDRESS")" ] || fail "no address shown for '$args'"
    if [ "$args" = Config ]; then close_and_expect_exit_0 alt-f4 0; else close_and_expect_exit_0 wm-close 0; fi
done

note "setup dialog: all checks passed"
