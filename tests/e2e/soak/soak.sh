#!/usr/bin/env bash
# The saver's resources stay flat while it runs: resident memory, threads and
# open descriptors, sampled every few seconds at 1280x720, the first sample
# after a warm-up, the last at the end; growth beyond a small fixed allowance
# fails. Prints the series, so a long run shows the trend:
#
#   soak.sh linux|windows PROGRAM [SECONDS]   (60 in the test; 600 and more by hand)
#
# By hand, set VELTRANE_BUILD_DIR and VELTRANE_SOURCE_DIR first (and
# WINEPREFIX for windows, a prefix made by tests/wine/prefix.sh setup).
source "$(dirname "$0")/../lib.sh"
platform=$1 program=$2 seconds=${3:-60}
warmup=10 every=5
# Wine 8 answers GetGuiResources with 0 and "not implemented", so the GDI and
# USER objects of the Windows saver cannot be counted here.
# Allowances: a few pages of allocator slack, nothing for threads and
# descriptors (Wine may open one more for its own server traffic).
rss_allowance_kb=8192 thread_allowance=0 fd_allowance=0
[ "$platform" = windows ] && fd_allowance=2

start_xvfb 1280 720
xdotool mousemove 640 360
counter="$E2E_TMP/frames.txt"
if [ "$platform" = windows ]; then
    VELTRANE_FRAME_COUNT_FILE="Z:${counter//\//\\}" start_bg wine64 "$program" /s
else
    export XDG_RUNTIME_DIR="$E2E_TMP"
    VELTRANE_FRAME_COUNT_FILE="$counter" start_bg "$program" /s
fi
saver=$BG_PID
wait_window "Veltrane Screensaver 1.0" 60 >/dev/null || fail "no saver window"
note "sampling process $saver: $(tr '\0' ' ' <"/proc/$saver/cmdline")"

# sample: "rss_kb threads fds" of the saver process.
sample() {
    local rss threads fds
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$saver/status")
    threads=$(awk '/^Threads:/ { print $2 }' "/proc/$saver/status")
    fds=$(ls "/proc/$saver/fd" | wc -l)
    echo "$rss $threads $fds"
}

sleep "$warmup"
still_running "$saver" || fail "the saver ended during the warm-up"
read -r rss0 threads0 fds0 < <(sample)
echo "time_s rss_kb threads fds"
echo "$warmup $rss0 $threads0 $fds0"
for t in $(seq $((warmup + every)) "$every" "$seconds"); do
    sleep "$every"
    still_running "$saver" || fail "the saver ended after ${t} s"
    read -r rss threads fds < <(sample)
    echo "$t $rss $threads $fds"
done

xdotool key a
wait_exit "$saver" 30
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
frames=$(tr -cd '0-9' <"$counter" 2>/dev/null || true)
note "$platform saver: ${frames:-?} frames in about $seconds s"
note "growth after the warm-up: rss $((rss - rss0)) kB (allowed $rss_allowance_kb)," \
     "threads $((threads - threads0)) (allowed $thread_allowance), descriptors $((fds - fds0)) (allowed $fd_allowance)"
[ $((rss - rss0)) -le $rss_allowance_kb ] || fail "resident memory grew by $((rss - rss0)) kB"
[ $((threads - threads0)) -le $thread_allowance ] || fail "threads grew from $threads0 to $threads"
[ $((fds - fds0)) -le $fd_allowance ] || fail "open descriptors grew from $fds0 to $fds"
echo "PASS"
