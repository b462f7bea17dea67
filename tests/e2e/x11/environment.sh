#!/usr/bin/env bash
# What the environment asks of the saver, told or taken in measure: an engine
# path it cannot run is named in one warning line and the fastest draws; a
# cache budget beyond the memory the machine has free is cut to it (the
# sanitized build would otherwise end on the request). Either way the screen shows the
# engine's exact frames and a key ends the saver.
source "$(dirname "$0")/x11lib.sh"
start_xvfb 320 240

cases=(
    # variables | what standard error holds (a pattern of the whole)
    "VELTRANE_ENGINE=foo|veltrane: VELTRANE_ENGINE=\"foo\" ignored \(not a path this processor runs: fast, reference[a-z0-9, ]*\); the fastest is kept"
    "VELTRANE_CACHE=9223372036854775808|"
    "VELTRANE_CACHE=18446744073709551615 VELTRANE_ENGINE=reference|"
)
shows_frame_now() { screenshot "$E2E_TMP/now.ppm" && shows_frame "$E2E_TMP/now.ppm"; }
for entry in "${cases[@]}"; do
    IFS='|' read -r variables told <<<"$entry"
    env $variables "$VELTRANE" /s 2>"$E2E_TMP/err.txt" &
    saver=$!
    E2E_PIDS+=($saver)
    wait_window "$CAPTION" 10 >/dev/null || fail "$variables: no saver window ($(cat "$E2E_TMP/err.txt"))"
    wait_for 20 shows_frame_now || fail "$variables: no frame of the engine on screen"
    still_running "$saver" || fail "$variables: the saver ended"
    xdotool key a
    wait_exit "$saver" 10
    [ "$EXIT_CODE" -eq 0 ] || fail "$variables: exit code $EXIT_CODE ($(cat "$E2E_TMP/err.txt"))"
    if [ -z "$told" ]; then
        [ ! -s "$E2E_TMP/err.txt" ] || fail "$variables: standard error holds $(cat "$E2E_TMP/err.txt")"
    else
        [ "$(wc -l <"$E2E_TMP/err.txt")" -eq 1 ] && grep -Eqx "$told" "$E2E_TMP/err.txt" ||
            fail "$variables: standard error holds $(cat "$E2E_TMP/err.txt")"
    fi
    note "$variables: frames shown, '$(cat "$E2E_TMP/err.txt")'"
done
echo "PASS"
