# Shared helpers for end-to-end scripts: a private Xvfb, Wine in the test
# prefix, screenshots, windows and clean-up. Source it, then call start_xvfb.
set -euo pipefail
export PATH="/usr/lib/wine:$PATH"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The scripts start display servers and compositors of their own: none of a
# session the tests may run in counts.
unset WAYLAND_DISPLAY
: "${VELTRANE_BUILD_DIR:?run through ctest}"
: "${VELTRANE_SOURCE_DIR:?run through ctest}"

E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/veltrane-e2e.XXXXXX")
E2E_PIDS=()

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]:-}"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    if [ -n "${WINEPREFIX:-}" ] && command -v wineserver >/dev/null; then wineserver -k 2>/dev/null || true; fi
    for pid in "${E2E_PIDS[@]:-}"; do
        [ -n "$pid" ] && wait "$pid" 2>/dev/null || true
    done
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

# start_xvfb WIDTH HEIGHT [XVFB-ARGS...]: a private X server on a free
# display (further arguments go to Xvfb, e.g. -extension MIT-SHM); sets DISPLAY.
# Its depth is XVFB_DEPTH, 24 unless set.
start_xvfb() {
    local w=$1 h=$2 n
    shift 2
    for n in $(seq 90 140); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 "${w}x${h}x${XVFB_DEPTH:-24}" -nolisten tcp -noreset "$@" >"$E2E_TMP/xvfb.log" 2>&1 &
        E2E_PIDS+=($!)
        export DISPLAY=":$n"
        local i
        for i in $(seq 1 200); do
            # Another test may have taken the number at the same moment: the
            # server answering must be ours, by the pid in its lock file.
            if xdpyinfo >/dev/null 2>&1; then
                [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "${E2E_PIDS[-1]}" ] && return 0
                break
            fi
            kill -0 "${E2E_PIDS[-1]}" 2>/dev/null || break
            sleep 0.05
        done
        kill "${E2E_PIDS[-1]}" 2>/dev/null || true
    done
    fail "no Xvfb could be started"
}

# set_monitors NAME:WxH+X+Y ...: splits the Xvfb screen into RandR monitors;
# a name starting with * marks the primary. The first takes the screen's
# output, which removes the monitor that covered the whole screen.
set_monitors() {
    local spec name w h x y output=screen
    for spec in "$@"; do
        IFS=':x+' read -r name w h x y <<<"$spec"
        # A monitor of the same name is replaced only after it is deleted.
        xrandr --delmonitor "${name#\*}" >/dev/null 2>&1 || true
        # Millimetres at 96 pixels per inch.
        xrandr --setmonitor "$name" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$x+$y" "$output" >/dev/null ||
            fail "could not set monitor $spec"
        output=none
    done
}

# crop FILE.ppm WxH+X+Y OUT.ppm: a part of a screenshot.
crop() { convert "$1" -crop "$2" +repage -strip "$3"; }

# all_black FILE.ppm: true when every pixel is (0,0,0).
all_black() { [ "$(convert "$1" -format '%[max]' info:)" = 0 ]; }

# wait_for SECONDS CMD...: until CMD succeeds; fails on time-out.
wait_for() {
    local secs=$1 i
    shift
    for i in $(seq 1 $((secs * 20))); do
        "$@" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

# start_bg CMD...: starts a process in the background, remembers it; sets BG_PID.
start_bg() {
    "$@" &
    BG_PID=$!
    E2E_PIDS+=($BG_PID)
}

# now_ms: wall-clock time in milliseconds.
now_ms() { local t=${EPOCHREALTIME/[.,]/}; echo $((t / 1000)); }

# wait_exit PID SECONDS: waits for the process to end; sets EXIT_CODE and
# EXIT_SECONDS (how long it took from the call, e.g. 0.12), fails on time-out.
# A bound on "it ends" is 10 s or more: a loaded machine may need seconds.
wait_exit() {
    local pid=$1 secs=$2 start i ms
    start=$(now_ms)
    for i in $(seq 1 $((secs * 20))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            set +e; wait "$pid"; EXIT_CODE=$?; set -e
            ms=$(($(now_ms) - start))
            EXIT_SECONDS=$(printf '%d.%02d' $((ms / 1000)) $((ms % 1000 / 10)))
            return 0
        fi
        sleep 0.05
    done
    fail "process $pid still running after ${secs}s"
}

# still_running PID: true while the process lives.
still_running() { kill -0 "$1" 2>/dev/null; }

# wait_window NAME SECONDS: the id of the first visible window whose title is NAME.
wait_window() {
    local name=$1 secs=$2 i id
    for i in $(seq 1 $((secs * 10))); do
        id=$(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# screenshot FILE: the whole screen as binary PPM, exact pixels.
screenshot() { xwd -root -silent | convert xwd:- -strip +set comment "$1"; }

# mini_bmp FILE: MINIBMP as a BMP file, the stored DIB with a file header in front.
mini_bmp() {
    local dib="$VELTRANE_SOURCE_DIR/resources/MINIBMP.dib" v
    le32() { v=$1; printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))"; }
    { printf 'BM'; le32 $((14 + $(stat -c %s "$dib"))); le32 0; le32 54; cat "$dib"; } >"$1"
}

# scaled VALUE M: a length of a dialog's design laid out at a text height of
# M pixels (13 in the design): VALUE * M / 13, rounded to the nearest.
scaled() { echo $(((2 * $1 * $2 + 13) / 26)); }

# shows_mini SHOWN M: the picture SHOWN is MINIBMP scaled by M / 13: exactly,
# every pixel repeated, at a whole multiple; else each pixel the average of
# what it covers, as ImageMagick's -scale makes it, within one level.
# Otherwise says how it differs and fails.
shows_mini() {
    local w h diff
    w=$(scaled 152 "$2") h=$(scaled 112 "$2")
    [ -f "$E2E_TMP/mini.bmp" ] || mini_bmp "$E2E_TMP/mini.bmp"
    if [ $(($2 % 13)) -eq 0 ]; then
        convert "$E2E_TMP/mini.bmp" -sample "${w}x$h!" "$E2E_TMP/mini-expected.png"
        diff=$(compare -metric AE "$1" "$E2E_TMP/mini-expected.png" null: 2>&1 || true)
        [ "$diff" = 0 ] && return 0
        echo "$diff pixels differ from MINIBMP at $(($2 / 13)) times its size"
    else
        convert "$E2E_TMP/mini.bmp" -scale "${w}x$h!" "$E2E_TMP/mini-expected.png"
        diff=$(compare -metric PAE "$1" "$E2E_TMP/mini-expected.png" null: 2>&1 || true)
        [ "${diff%% *}" -le 257 ] 2>/dev/null && return 0
        echo "differs from MINIBMP scaled by $2/13: $diff"
    fi
    return 1
}

# wine_run ARGS...: a Windows program of the 64-bit build under Wine.
wine_run() { wine64 "$@"; }

# win_output ARGS...: a Windows program's output, without its carriage returns.
win_output() { local out rc=0; out=$(wine_run "$@") || rc=$?; printf '%s' "${out//$'\r'/}"; return $rc; }

# winpath PATH: a path as Windows programs under Wine see it.
winpath() { echo "Z:${1//\//\\}"; }

# input_cases CLOSE CASE...: the saver's input rules, case by case. Each case
# is "name|closes or stays|what the user does" (shell commands); for each the
# script's start_saver starts a saver (SAVER_PID), the commands run, and the
# saver must end with exit code 0 (the time it took is printed) or still run
# 0.7 s later, when CLOSE (a command) must end it. After each case
# after_input_case runs, when the script has one.
input_cases() {
    local close=$1 entry name expect actions
    shift
    for entry in "$@"; do
        IFS='|' read -r name expect actions <<<"$entry"
        start_saver
        eval "$actions"
        if [ "$expect" = closes ]; then
            wait_exit "$SAVER_PID" 10
            [ "$EXIT_CODE" -eq 0 ] || fail "$name: exit code $EXIT_CODE"
            expect="$expect (ended after ${EXIT_SECONDS}s)"
        else
            sleep 0.7
            still_running "$SAVER_PID" || fail "$name: the saver closed"
            # Still listening: the closing input ends it now.
            eval "$close"
            wait_exit "$SAVER_PID" 10
            [ "$EXIT_CODE" -eq 0 ] || fail "$name: exit code $EXIT_CODE after $close"
        fi
        if declare -F after_input_case >/dev/null; then after_input_case; fi
        note "$name: $expect"
    done
}
