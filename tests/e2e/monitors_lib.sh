# The saver on a desk of two monitors, the same checks for every build: one
# Xvfb screen split into RandR monitors, the primary on the left and once on
# the right (the other then lies left of it, at negative coordinates for a
# Windows program). Source it after lib.sh and call x11_monitors_setup or
# wine_monitors_setup, or define:
#   saver_start          the saver running, pointer at PX,PY; sets SAVER_PID, SAVER_WINDOW
#   frame_of FILE.ppm    prints which frame FILE is; fails when it is none
#   pointer_hidden       true when the pointer is hidden where it is now
#   layout_changed       (optional) after the monitors were set
#   every_monitor_on     (for check_every_monitor_layouts) "Animate every monitor" set on
# then call check_monitor_layouts (the setting off), check_every_monitor_layouts.
# x11_monitors_setup: the hooks for the native saver on a 3200x1080 screen,
# its settings in a configuration folder of the test's own; and, for the
# tests of a changing layout, announce_layout and windows_are.
x11_monitors_setup() {
    start_xvfb 3200 1080
    export XDG_CONFIG_HOME="$E2E_TMP/config"
    mkdir -p "$XDG_CONFIG_HOME/veltrane"
    saver_start() { start_saver; }
    frame_of() { local n; frame_drawn "$1" && n=$("$PROBE" frame "$1") && echo "frame $n"; }
    pointer_hidden() { x_pointer_hidden; }
    # The server tells its clients of a new layout when the screen changes,
    # as when a monitor is plugged in; here the same size is set again, with
    # another physical size each time, so that the server sees a change.
    DPI=96
    announce_layout() { DPI=$((DPI + 1)); xrandr --fb 3200x1080 --dpi "$DPI" >/dev/null; }
    # windows_are N WxH+X+Y: N windows of that place and size.
    windows_are() { [ "$(xwininfo -root -children | grep -c " $2 " || true)" = "$1" ]; }
}

# wine_monitors_setup SAVER FRAME_MATCH CURSOR_STATE: the hooks for the
# Windows saver under Wine on a 3200x1080 screen. Wine finds RandR monitors
# only through Xinerama, so the test runs in a copy of the test prefix where
# that is set, and restarts the copy's server for each layout.
wine_monitors_setup() {
    SAVER=$1 FRAME_MATCH=$2 CURSOR_STATE=$3
    CAPTION="Veltrane Screensaver 1.0"
    cp -a "$WINEPREFIX" "$E2E_TMP/prefix"
    export WINEPREFIX="$E2E_TMP/prefix"
    DISPLAY= wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /t REG_SZ /d N /f >/dev/null 2>&1 ||
        fail "could not set the prefix to use Xinerama"
    start_xvfb 3200 1080
    MOVE_PAUSE=0.25
    layout_changed() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }
    saver_start() {
        start_bg wine64 "$SAVER" /s
        SAVER_PID=$BG_PID
        SAVER_WINDOW=$(wait_window "$CAPTION" 30) || fail "no saver window"
    }
    frame_of() { frame_drawn "$1" && win_output "$FRAME_MATCH" "$(winpath "$1")"; }
    # Both what Windows programs are told and what the X server shows.
    pointer_hidden() { x_pointer_hidden && [ "$(win_output "$CURSOR_STATE")" = hidden ]; }
}

cc -o "$E2E_TMP/x-cursor" "$VELTRANE_SOURCE_DIR/tests/e2e/setup/x-cursor.c" -lXfixes -lX11 ||
    fail "cannot build the pointer-shape reader"

# x_pointer_hidden: the X server shows no pointer image.
x_pointer_hidden() { [ "$("$E2E_TMP/x-cursor" visible)" = hidden ]; }

# frame_drawn FILE.ppm: the corners show the escape colour (15,15,55) of every
# frame; a cheap test before the exact one.
frame_drawn() {
    local w h
    read -r w h < <(convert "$1" -format '%w %h' info:)
    [ "$(convert "$1" -format "%[pixel:p{0,0}] %[pixel:p{$((w - 1)),$((h - 1))}]" info:)" = \
        "srgb(15,15,55) srgb(15,15,55)" ]
}

# monitors_saver_up: the saver with a frame on the primary (PRIMARY is its
# WxH+X+Y); leaves the screenshot in screen.ppm, the primary's part in primary.ppm.
monitors_saver_up() {
    xdotool mousemove "$PX" "$PY"
    saver_start
    local i
    for i in $(seq 1 50); do
        screenshot "$E2E_TMP/screen.ppm"
        crop "$E2E_TMP/screen.ppm" "$PRIMARY" "$E2E_TMP/primary.ppm"
        SHOWN_FRAME=$(frame_of "$E2E_TMP/primary.ppm") && return 0
        still_running "$SAVER_PID" || fail "$LAYOUT: the saver ended before showing a frame"
        sleep 0.2
    done
    fail "$LAYOUT: the primary monitor shows no frame"
}

expect_closed() {
    wait_exit "$SAVER_PID" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$LAYOUT, $1: exit code $EXIT_CODE"
    note "$LAYOUT: closed by $1 (ended after ${EXIT_SECONDS}s)"
}

# expect_running WHAT: ignored input leaves nothing to wait for; a pause.
expect_running() {
    sleep 0.5
    still_running "$SAVER_PID" || fail "$LAYOUT: the saver closed after $1"
    note "$LAYOUT: still running after $1"
}

# move_to X Y: one pointer move. Where the system merges moves that wait in
# the queue (Windows), MOVE_PAUSE seconds between them keep them apart.
move_to() { xdotool mousemove "$1" "$2"; sleep "${MOVE_PAUSE:-0}"; }

# moves_then_anchor X Y: ten pointer moves (six far apart over the other
# monitor, four above X,Y in a column), then a move to X,Y. Whether a window
# appearing under the pointer counts as a move or not, the anchor is X,Y or a
# point straight above it.
moves_then_anchor() {
    local k
    for k in 1 2 3 4 5 6; do move_to $((OX + 100 + 37 * k)) $((OY + 100 + 29 * k)); done
    for k in 200 150 100 50; do move_to "$1" $(($2 - k)); done
    move_to "$1" "$2"
}

# other_monitor_input_closes [right]: a click (and a right press) on the
# other monitor closes the saver; moves there close it as on the primary.
other_monitor_input_closes() {
    monitors_saver_up
    xdotool mousemove $((OX + 50)) $((OY + 50)) click 1
    expect_closed "a click on the other monitor"

    if [ "${1:-}" = right ]; then
        monitors_saver_up
        xdotool mousemove $((OX + 50)) $((OY + 50)) mousedown 3
        expect_closed "a right press on the other monitor"
        xdotool mouseup 3
    fi

    # Over the other monitor alone.
    monitors_saver_up
    moves_then_anchor $((OX + 600)) $((OY + 600))
    expect_running "ten moves and the anchor over the other monitor"
    move_to $((OX + 602)) $((OY + 598))
    expect_running "a move of 2 pixels"
    move_to $((OX + 603)) $((OY + 603))
    expect_closed "a move of 3 pixels on both axes over the other monitor"
}

# check_monitor_layouts: every check, for both layouts.
check_monitor_layouts() {
    local layout pw ph px py ow oh ax bx step
    local layouts=(
        # name | primary WxH+X+Y | other WxH+X+Y
        "primary on the left|1920x1080+0+0|1280x1024+1920+0"
        "primary on the right|1920x1080+1280+0|1280x1024+0+0"
    )
    for layout in "${layouts[@]}"; do
        IFS='|' read -r LAYOUT PRIMARY OTHER <<<"$layout"
        set_monitors "*A:$PRIMARY" "B:$OTHER"
        if declare -F layout_changed >/dev/null; then layout_changed; fi
        IFS='x+' read -r pw ph px py <<<"$PRIMARY"
        IFS='x+' read -r ow oh OX OY <<<"$OTHER"
        PX=$((px + pw / 2)) PY=$((py + ph / 2))

        # What each monitor shows, and the pointer over both.
        monitors_saver_up
        crop "$E2E_TMP/screen.ppm" "$OTHER" "$E2E_TMP/other.ppm"
        all_black "$E2E_TMP/other.ppm" || fail "$LAYOUT: the other monitor is not all black"
        note "$LAYOUT: the primary shows $SHOWN_FRAME at its size, the other monitor is black"
        xdotool mousemove $((PX + 1)) "$PY"
        wait_for 10 pointer_hidden || fail "$LAYOUT: the pointer shows over the primary"
        xdotool mousemove $((OX + ow / 2)) $((OY + oh / 2))
        wait_for 10 pointer_hidden || fail "$LAYOUT: the pointer shows over the other monitor"
        note "$LAYOUT: the pointer is hidden over both monitors"
        xdotool key a
        expect_closed "a key"

        other_monitor_input_closes right

        # Across the border the distance is the one on the screen: 2 pixels
        # sideways from one monitor onto the other do not close it.
        if [ "$OX" -gt "$px" ]; then ax=$((OX - 1)) step=1; else ax=$px step=-1; fi
        bx=$((ax + 2 * step))
        monitors_saver_up
        moves_then_anchor "$ax" 500
        move_to "$bx" 510
        expect_running "a move of 2 pixels across the border"
        move_to $((ax + 3 * step)) 520
        expect_closed "a move of 3 pixels on both axes across the border"
    done
}

# both_show_one_frame OTHER: the primary's part and OTHER's part of one
# screenshot are the engine's frames at their sizes, of the same phase (a
# screenshot may fall between the two monitors' pictures, so a few are taken);
# leaves them in primary.ppm and other.ppm, the phase in SHOWN_FRAME. Where
# the system shows the form's window later than the covers (SHOWN_LAG frames
# at most, 0 unless set), the other monitor may be that far ahead; then
# SAME_PHASE is false.
both_show_one_frame() {
    local i fp fo ahead
    for i in 1 2 3 4 5 6; do
        screenshot "$E2E_TMP/screen.ppm"
        crop "$E2E_TMP/screen.ppm" "$PRIMARY" "$E2E_TMP/primary.ppm"
        crop "$E2E_TMP/screen.ppm" "$1" "$E2E_TMP/other.ppm"
        # A screenshot may also fall while a picture is being put, or before a
        # monitor just added has its first one: such a shot is taken again.
        if ! fp=$(frame_of "$E2E_TMP/primary.ppm"); then
            [ "$i" -lt 6 ] || fail "$LAYOUT: the primary shows no frame of the engine"
            note "$LAYOUT: the primary shows no frame yet; again"; sleep 0.5; continue
        fi
        if ! fo=$(frame_of "$E2E_TMP/other.ppm"); then
            [ "$i" -lt 6 ] || fail "$LAYOUT: the monitor at $1 shows no frame of the engine at its size"
            note "$LAYOUT: the monitor at $1 shows no frame yet; again"; sleep 0.5; continue
        fi
        SHOWN_FRAME=$fp SAME_PHASE=true
        [ "$fp" = "$fo" ] && return 0
        # Frames N and N + 80 are one picture: the phase is told modulo 80.
        ahead=$(((${fo#frame } - ${fp#frame } + 160) % 80))
        if [ "$ahead" -le "${SHOWN_LAG:-0}" ]; then
            SAME_PHASE=false
            note "$LAYOUT: the other monitor is shown $ahead frames ahead ($fo, the primary $fp)"
            return 0
        fi
        note "$LAYOUT: the primary shows $fp, the other monitor $fo; again"
    done
    fail "$LAYOUT: the monitors never show the same frame (last: $fp and $fo)"
}

# check_every_monitor_layouts: with "Animate every monitor" on (the caller's
# every_monitor_on sets it, after layout_changed), every monitor shows the
# engine's frame at its own size, all of one phase; monitors of one size the
# same picture; the pointer is hidden over each; input on the other monitor
# closes as ever.
check_every_monitor_layouts() {
    local layout pw ph px py ow oh inputs
    local layouts=(
        # name | primary WxH+X+Y | other WxH+X+Y | every input, or a key alone
        "every monitor, two sizes|1920x1080+0+0|1280x1024+1920+0|all"
        "every monitor, primary on the right|1280x1024+1920+0|1920x1080+0+0|key"
        "every monitor, one size|1280x1024+0+0|1280x1024+1280+0|all"
    )
    for layout in "${layouts[@]}"; do
        IFS='|' read -r LAYOUT PRIMARY OTHER inputs <<<"$layout"
        set_monitors "*A:$PRIMARY" "B:$OTHER"
        if declare -F layout_changed >/dev/null; then layout_changed; fi
        every_monitor_on
        IFS='x+' read -r pw ph px py <<<"$PRIMARY"
        IFS='x+' read -r ow oh OX OY <<<"$OTHER"
        PX=$((px + pw / 2)) PY=$((py + ph / 2))

        monitors_saver_up
        both_show_one_frame "$OTHER"
        if [ "$pw x $ph" = "$ow x $oh" ] && $SAME_PHASE; then
            cmp -s "$E2E_TMP/primary.ppm" "$E2E_TMP/other.ppm" || fail "$LAYOUT: the monitors of one size differ"
            note "$LAYOUT: both monitors show the same picture, $SHOWN_FRAME"
        else
            note "$LAYOUT: each monitor shows $SHOWN_FRAME at its own size"
        fi
        xdotool mousemove $((OX + ow / 2)) $((OY + oh / 2))
        wait_for 3 pointer_hidden || fail "$LAYOUT: the pointer shows over the other monitor"
        xdotool mousemove $((PX + 1)) "$PY"
        wait_for 3 pointer_hidden || fail "$LAYOUT: the pointer shows over the primary"
        xdotool key a
        expect_closed "a key"
        [ "$inputs" = all ] || continue

        other_monitor_input_closes
    done
}
