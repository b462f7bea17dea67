#!/usr/bin/env bash
# The preview as the screen-saver host sees it: a window of ours starts
# "Veltrane.scr /p <handle>" (preview_test_host.exe) and reports what happens.
# Usage: preview_host.sh VELTRANE_SCR PREVIEW_TEST_HOST_EXE
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"
SCR=$1
HOST=$2
start_xvfb 1024 768

# value KEY FILE: the value of "KEY=..." in a report.
value() { sed -n "s/^$1=//p" "$2" | tr -d '\r' | tail -n 1; }

expect() {  # expect FILE KEY WANTED
    local got
    got=$(value "$2" "$1")
    [ "$got" = "$3" ] || { cat "$1" >&2; fail "$2 is '$got', expected '$3' ($1)"; }
}

# run_host NAME WIDTH HEIGHT FORM ACTION [PAINT_MS]: one run, report in $E2E_TMP/NAME.
run_host() {
    local name=$1
    shift
    start_bg wine_run "$HOST" "$SCR" "$@" >"$E2E_TMP/$name" 2>"$E2E_TMP/$name.err"
    wait_exit "$BG_PID" 90
    [ "$EXIT_CODE" = 0 ] || { cat "$E2E_TMP/$name" "$E2E_TMP/$name.err" >&2; fail "$name: host program failed"; }
    note "$name: $(tr -d '\r' <"$E2E_TMP/$name" | tr '\n' ' ')"
}

# A preview that was found and painted, then ended by the host's action; the
# time it took is printed (a fraction of a second when the machine is idle).
check_ended_by_host() {
    local report=$E2E_TMP/$1 width=$2 height=$3 ms
    expect "$report" child_found 1
    expect "$report" child_of_preview 1
    expect "$report" child_rect "0,0,$width,$height"
    expect "$report" child_visible 1
    expect "$report" running_before_action 1
    expect "$report" ended 1
    expect "$report" exit_code 0
    ms=$(value end_ms "$report")
    [ "$ms" -le 10000 ] || fail "$1: the preview ended ${ms} ms after the host's action"
    note "$1: the preview ended ${ms} ms after the host's action"
}

# Each way the host ends a preview, each with another form of the handle.
run_host hide_dec 200 150 dec hide
check_ended_by_host hide_dec 200 150
run_host close_child_dollar 200 150 dollar close-child
check_ended_by_host close_child_dollar 200 150
run_host destroy_zerox 320 240 zerox destroy
check_ended_by_host destroy_zerox 320 240
run_host hide_x 152 112 x hide
check_ended_by_host hide_x 152 112
run_host hide_lower_zerox 160 120 lowerzerox hide
check_ended_by_host hide_lower_zerox 160 120
expect "$E2E_TMP/close_child_dollar" arg "\$$(printf '%X' "$(value host "$E2E_TMP/close_child_dollar")")"

# A handle that names no window: the preview ends by itself with exit code 0.
run_host gone 200 150 gone none
expect "$E2E_TMP/gone" ended 1
expect "$E2E_TMP/gone" exit_code 0
note "a handle naming no window: ended $(value end_ms "$E2E_TMP/gone") ms after its start (Wine start-up included)"

# Processor time while painting, read from the preview's own process.
start_bg wine_run "$HOST" "$SCR" 200 150 dec hide 6000 >"$E2E_TMP/cpu" 2>"$E2E_TMP/cpu.err"
cpu_host=$BG_PID
for i in $(seq 1 600); do
    grep -q '^child_found=' "$E2E_TMP/cpu" && break
    sleep 0.1
done
expect "$E2E_TMP/cpu" child_found 1
arg=$(value arg "$E2E_TMP/cpu")
pid=$(pgrep -f -x ".*Veltrane\.scr /p $arg" | head -n 1 || true)
[ -n "$pid" ] || fail "no preview process to measure"
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks); t0=$(date +%s%N)
sleep 2
after=$(ticks); t1=$(date +%s%N)
cpu_ms=$(( (after - before) * 1000 / hz ))
wall_ms=$(( (t1 - t0) / 1000000 ))
note "preview processor time while painting: ${cpu_ms} ms in ${wall_ms} ms ($(( cpu_ms * 1000 / wall_ms / 10 )).$(( cpu_ms * 1000 / wall_ms % 10 )) % of a core)"
# A preview that polls without pause would use the whole core.
[ $(( cpu_ms * 100 )) -lt $(( wall_ms * 25 )) ] || fail "the preview keeps the processor busy"
wait_exit "$cpu_host" 90
check_ended_by_host cpu 200 150
note "all preview checks passed"
