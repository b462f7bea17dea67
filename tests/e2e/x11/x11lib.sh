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

# Resting while nobody can see the saver. The saver writes the count of frames
# shown to VELTRANE_FRAME_COUNT_FILE when it comes to rest.
# Processor time of a process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
count_written() { [ -s "$VELTRANE_FRAME_COUNT_FILE" ]; }
shows_a_frame() { screenshot "$E2E_TMP/shot.ppm" && shows_frame "$E2E_TMP/shot.ppm"; }

# start_cover W H: an override-redirect window of the script, W x H at
# (0, 0), above every other; cover_do CMD sends it a command (see Probe.cpp)
# and prints the answer.
start_cover() {
    rm -f "$E2E_TMP/cover.in" "$E2E_TMP/cover.out"
    mkfifo "$E2E_TMP/cover.in"
    "$PROBE" window "$1" "$2" cover <"$E2E_TMP/cover.in" >"$E2E_TMP/cover.out" &
    COVER_PID=$!
    E2E_PIDS+=($COVER_PID)
    exec {COVER_FD}>"$E2E_TMP/cover.in"
    wait_for 10 test -s "$E2E_TMP/cover.out" || fail "no cover window"
}
lines_of() { [ "$(wc -l <"$1")" -ge "$2" ]; }
cover_do() {
    local n
    n=$(($(wc -l <"$E2E_TMP/cover.out") + 1))
    echo "$*" >&"$COVER_FD"
    wait_for 15 lines_of "$E2E_TMP/cover.out" "$n" || fail "the cover did not do: $*"
    tail -n 1 "$E2E_TMP/cover.out"
}
end_cover() {
    echo quit >&"$COVER_FD"
    exec {COVER_FD}>&-
    wait "$COVER_PID" 2>/dev/null || true
}

# expect_rest PID WHAT: the process has come to rest: for two seconds it
# uses the processor for a few ticks at most. For the saver (PID is
# SAVER_PID) also: it wrote the count of frames shown (REST_COUNT), which
# stays.
expect_rest() {
    local pid=$1 what=$2 ticks
    if [ "$pid" = "$SAVER_PID" ]; then
        wait_for 10 count_written || fail "$what: the saver did not come to rest"
        sleep 0.3 # a count written at an 80th frame just before is overwritten by the rest's
        REST_COUNT=$(cat "$VELTRANE_FRAME_COUNT_FILE")
    else
        sleep 0.3
    fi
    ticks=$(cpu_ticks "$pid")
    sleep 2
    if [ "$pid" = "$SAVER_PID" ]; then
        [ "$(cat "$VELTRANE_FRAME_COUNT_FILE")" = "$REST_COUNT" ] || fail "$what: frames went on at rest"
    fi
    [ $(($(cpu_ticks "$pid") - ticks)) -le 5 ] || fail "$what: the processor was used at rest"
    still_running "$pid" || fail "$what: the program ended"
}
