# Helpers of the X11 end-to-end scripts, on top of ../lib.sh.
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"

VELTRANE="$VELTRANE_BUILD_DIR/main/veltrane"
PROBE="$VELTRANE_BUILD_DIR/tests/e2e/x11/veltrane-x11-probe"
CAPTION="Veltrane Screensaver 1.0"
[ -x "$VELTRANE" ] || fail "no program at $VELTRANE"
# A saver guard of the script's own, so that no other saver on this machine
# (another test run, a real one) can stand in its way.
export XDG_RUNTIME_DIR="$E2E_TMP"
[ -x "$PROBE" ] || fail "no probe at $PROBE"

# start_saver [ARGS...]: the saver (/s unless told otherwise), its window
# up; sets SAVER_PID and SAVER_WINDOW.
start_saver() {
    start_bg "$VELTRANE" "${@:-/s}"
    SAVER_PID=$BG_PID
    SAVER_WINDOW=$(wait_window "$CAPTION" 10) || fail "no saver window"
}

# start_probe_window W H [hand]: a test window; sets PROBE_WINDOW. probe_do CMD
# sends it a command (resize W H, unmap, map, destroy) and waits until done.
start_probe_window() {
    coproc PROBE_PROC { "$PROBE" window "$@"; }
    E2E_PIDS+=($PROBE_PROC_PID)
    read -r -t 10 PROBE_WINDOW <&"${PROBE_PROC[0]}" || fail "no probe window"
}
probe_do() {
    local answer
    echo "$*" >&"${PROBE_PROC[1]}"
    read -r -t 10 answer <&"${PROBE_PROC[0]}" && [ "$answer" = ok ] || fail "probe did not do: $*"
}

# window_shot ID FILE.ppm: the window's pixels as they are on the screen.
window_shot() { xwd -id "$1" -silent | convert xwd:- -strip +set comment "$2"; }

# shows_frame FILE.ppm: true when FILE is one of the engine's frames at its size.
shows_frame() { "$PROBE" frame "$1" >/dev/null; }
