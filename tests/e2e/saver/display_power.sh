#!/usr/bin/env bash
# The saver's form under Wine rests while the console display is off: a test
# program makes the form in its own process and sends it the system's notices
# (dimmed, off, on); see display_power.cpp.
#
# display_power.sh DISPLAY_POWER_EXE [SECONDS [WxH]]
# With SECONDS it prints figures as well: processor share and voluntary
# context switches over SECONDS drawing and SECONDS at rest, and the time to
# the next frame (on a WxH screen, 1024x768 unless told). By hand, from the
# top of the checkout:
#   VELTRANE_BUILD_DIR=build/win64 VELTRANE_SOURCE_DIR=. bash tests/e2e/saver/display_power.sh \
#       build/win64/tests/e2e/saver/saver_display_power.exe 20 1920x1080
# (WINEPREFIX defaults to VELTRANE_BUILD_DIR/wineprefix, made when missing.)
if [ -z "${WINEPREFIX:-}" ]; then
    export WINEPREFIX=$(cd "$VELTRANE_BUILD_DIR" && pwd)/wineprefix
    "$VELTRANE_SOURCE_DIR/tests/wine/prefix.sh" setup >/dev/null
fi
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"
EXE=$1 SECONDS_EACH=${2:-} SIZE=${3:-1024x768}
start_xvfb "${SIZE%x*}" "${SIZE#*x}"
if [ -z "$SECONDS_EACH" ]; then
    out=$(wine_run "$EXE" 2>&1) || { echo "$out"; fail "the saver did not rest and wake as told"; }
    out=${out//$'\r'/}
    echo "$out"
    grep -q '^PASS$' <<<"$out" || fail "no PASS"
    exit 0
fi

# Figures: the program marks where each stretch starts and ends; the
# voluntary context switches of its threads are read here, as Linux counts
# them (the program runs in the process wine64 becomes): "tid:count" each,
# summed over the threads that live through the stretch.
switches() {
    local t
    for t in /proc/"$1"/task/*; do
        echo "${t##*/}:$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t/status" 2>/dev/null)"
    done | tr '\n' ' '
}
start_bg wine64 "$EXE" "$SECONDS_EACH" >"$E2E_TMP/out" 2>&1
pid=$BG_PID
marks=()
seen=0
while still_running "$pid"; do
    n=$(grep -c '^mark' "$E2E_TMP/out" || true)
    while [ "$seen" -lt "$n" ]; do
        marks+=("$(date +%s%N) $(switches "$pid")")
        seen=$((seen + 1))
    done
    sleep 0.01
done
wait "$pid" || true
tr -d '\r' <"$E2E_TMP/out" | grep -v '^mark$'
rate() {
    local a=($1) b=($2) n=0 x y
    for x in "${a[@]:1}"; do
        for y in "${b[@]:1}"; do
            [ "${x%%:*}" = "${y%%:*}" ] && n=$((n + ${y#*:} - ${x#*:}))
        done
    done
    echo "$(echo "$n * 1000000000 / (${b[0]} - ${a[0]})" | bc -l | xargs printf '%.2f')"
}
[ "${#marks[@]}" -eq 5 ] || fail "expected five marks, saw ${#marks[@]}"
echo "voluntary context switches a second (all threads): drawing $(rate "${marks[0]}" "${marks[1]}"), display off $(rate "${marks[3]}" "${marks[4]}")"
grep -q '^PASS' "$E2E_TMP/out" || fail "no PASS"
