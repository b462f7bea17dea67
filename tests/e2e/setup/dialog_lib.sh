# Shared by the setup dialog's end-to-end scripts: the program, the probe that
# looks at the dialog from outside, a recording stand-in for the desktop's
# opener, and checks of the picture (against MINIBMP) and the labels.
# Source it after tests/e2e/lib.sh.

SCR="$VELTRANE_BUILD_DIR/main/Veltrane.scr"
PROBE="$VELTRANE_BUILD_DIR/tests/e2e/setup/setup-probe.exe"
CAPTION="Veltrane Screensaver 1.0"
ADDRESS=$(. "$VELTRANE_BUILD_DIR/package.env" && echo "$VELTRANE_HOMEPAGE")  # the build's
[ -n "$ADDRESS" ] || fail "no address in $VELTRANE_BUILD_DIR/package.env"
LINE="Please visit our site"
[ -f "$SCR" ] || fail "missing $SCR"
[ -f "$PROBE" ] || fail "missing $PROBE"

probe() { wine64 "$PROBE" "$@" | tr -d '\r'; }

# A Wine server left from a program run without a display (a unit test, say)
# would keep a desktop that cannot show windows; the tests of the prefix take
# turns, so this one may stop it and start afresh on its own display.
restart_wineserver() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

# install_dialog_font FILE: the dialog font's file for this resolution in the
# prefix. Wine's fonts package has it, but a prefix does not get it by itself.
install_dialog_font() {
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    [ -f "$fonts/$1" ] && return 0
    [ -f "/usr/share/wine/fonts/$1" ] || fail "Wine's fonts are not installed (fonts-wine)"
    mkdir -p "$fonts" && cp "/usr/share/wine/fonts/$1" "$fonts/"
}

# A stand-in for the desktop's opener, first on PATH: Wine's browser launcher
# runs xdg-open. Each call is recorded as "<number of arguments>:<arguments>".
OPENED="$E2E_TMP/opened"
: >"$OPENED"
mkdir -p "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s:%s\n' "\$#" "\$*" >>"$OPENED"
EOF
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH"

INFO=""
fact() { sed -n "s/^$1=//p" <<<"$INFO" | head -n 1; }
# child_line TEXT: the probe's line for the child window with exactly this text.
child_line() { awk -v t="$1" '/^child / { i = index($0, " text="); if (substr($0, i + 6) == t) print }' <<<"$INFO" | head -n 1; }
field() { sed -n "s/.* $2=\([^ ]*\).*/\1/p" <<<"$1"; }
expect() { [ "$2" = "$3" ] || fail "$1: got '$2', expected '$3'"; }

# start_dialog ARGS...: starts the program and waits for its dialog; sets
# DIALOG_PID and INFO (the probe's facts about it).
start_dialog() {
    : >"$OPENED"
    start_bg wine64 "$SCR" "$@"
    DIALOG_PID=$BG_PID
    INFO=$(probe window "$CAPTION" 30) || fail "no dialog for the arguments '$*'"
    note "dialog for '$*': $(fact client_width)x$(fact client_height) at $(fact client_x),$(fact client_y)"
}

# check_picture LEFT TOP [M]: the picture's window there at MINIBMP's size
# scaled by M / 13 (M is 13 unless given), and the screen there shows
# MINIBMP so scaled (shows_mini).
check_picture() {
    local picture cx cy m=${3:-13} w h why
    w=$(scaled 152 "$m") h=$(scaled 112 "$m")
    picture=$(child_line "")
    expect "picture place" "$(field "$picture" left),$(field "$picture" top)" "$1,$2"
    expect "picture size" "$(field "$picture" width)x$(field "$picture" height)" "${w}x$h"
    cx=$(fact client_x) cy=$(fact client_y)
    screenshot "$E2E_TMP/dialog.ppm"
    convert "$E2E_TMP/dialog.ppm" -crop "${w}x$h+$((cx + $1))+$((cy + $2))" +repage "$E2E_TMP/shown.png"
    why=$(shows_mini "$E2E_TMP/shown.png" "$m") || fail "the picture on screen: $why"
}

# check_control TEXT LEFT TOP WIDTH HEIGHT: the system's button control
# with that caption there, at that size.
check_control() {
    local line
    line=$(child_line "$1")
    [ -n "$line" ] || fail "no control shows '$1'"
    expect "'$1' class" "$(field "$line" class)" Button
    expect "'$1' place and size" "$(field "$line" left),$(field "$line" top) $(field "$line" width)x$(field "$line" height)" \
        "$2,$3 $4x$5"
}

# check_label NAME TEXT TOP FONT_HEIGHT: the label shows TEXT, is as large as
# TEXT on one line in Arial bold (fixed pitch asked) of that height, keeps its
# top, and its left edge centres it on the dialog's outer width, the
# difference halved toward zero.
check_label() {
    local line extent width height ow
    line=$(child_line "$2")
    [ -n "$line" ] || fail "no label shows '$2'"
    extent=$(probe extent Arial "$4" 1 1 "$2")
    width=$(sed -n 's/^width=//p' <<<"$extent") height=$(sed -n 's/^height=//p' <<<"$extent")
    ow=$(fact outer_width)
    expect "$1 width" "$(field "$line" width)" "$width"
    expect "$1 height" "$(field "$line" height)" "$height"
    expect "$1 top" "$(field "$line" top)" "$3"
    expect "$1 left (outer width $ow)" "$(field "$line" left)" $(((ow - width) / 2))
    note "$1: $width x $height at $(field "$line" left),$3"
}
