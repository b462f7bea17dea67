# Shared by the start-up scripts: runs the program of either build, and
# watches the display for windows being mapped.
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"

PLATFORM=$1  # windows or linux
# Put in front of a program of the build: start_bg "${RUN[@]}" PROGRAM ARGS...
RUN=()
if [ "$PLATFORM" = windows ]; then RUN=(wine64); fi

# watch_maps: logs every window mapped on the display from now on (top-level
# windows are children of the root); returns once the log is known to work.
watch_maps() {
    MAP_LOG="$E2E_TMP/maps.log"
    xev -root -event substructure >"$MAP_LOG" 2>&1 &
    E2E_PIDS+=($!)
    # A window of our own shows when the watcher is listening.
    local i marker
    for i in $(seq 1 100); do
        xmessage -name veltrane-marker marker >/dev/null 2>&1 &
        marker=$!
        local j
        for j in $(seq 1 20); do
            grep -q MapNotify "$MAP_LOG" && break
            sleep 0.05
        done
        kill "$marker" 2>/dev/null || true
        wait "$marker" 2>/dev/null || true
        grep -q MapNotify "$MAP_LOG" && return 0
    done
    fail "the window watcher does not report"
}

# maps_since LINE: how many windows were mapped after that line of the log.
maps_since() { tail -n "+$(($1 + 1))" "$MAP_LOG" | grep -c MapNotify || true; }
log_lines() { wc -l <"$MAP_LOG"; }

# wait_for_line FILE TEXT SECONDS (Windows programs end their lines in CR LF)
wait_for_line() {
    local i
    for i in $(seq 1 $(($3 * 20))); do
        tr -d '\r' <"$1" 2>/dev/null | grep -qx "$2" && return 0
        sleep 0.05
    done
    return 1
}
