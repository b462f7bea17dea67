#!/usr/bin/env bash
# Builds and runs the saver.
#   bash scripts/run.sh            the Linux saver on $WAYLAND_DISPLAY or $DISPLAY
#   bash scripts/run.sh --wayland  the Linux saver on Wayland
#   bash scripts/run.sh --wine     the Windows saver (Veltrane.scr, 64-bit) under Wine on $DISPLAY
#   bash scripts/run.sh ARGS...    other switches are passed on: /c (setup dialog), /p <window id> ...
# Without a display (or, with --wayland, without a compositor) it starts a
# private one (1280x720: Xvfb, or a headless sway), runs the saver there for
# five seconds and saves a screenshot in out/.
# A key, a mouse button or a real pointer movement ends the saver.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

preset=linux
backend=""
case "${1:-}" in
--wine) preset=win64; shift ;;
--wayland) backend=wayland; shift ;;
esac
[ $# -gt 0 ] || set -- /s

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"

if [ "$backend" = wayland ]; then
    if [ -n "${WAYLAND_DISPLAY:-}" ]; then
        exec env VELTRANE_BACKEND=wayland build/linux/main/veltrane "$@"
    fi
    echo "no WAYLAND_DISPLAY: running the saver in a private headless sway for five seconds"
    mkdir -p out
    # The end-to-end tests' own compositor: sway, run as an unprivileged user.
    export VELTRANE_BUILD_DIR="$PWD/build/linux" VELTRANE_SOURCE_DIR="$PWD"
    (
        source tests/e2e/wayland/wayland_lib.sh
        start_sway 1280 720
        start_bg_user env VELTRANE_BACKEND=wayland "$VELTRANE" "$@"
        sleep 5
        shot_output HEADLESS-1 "$E2E_TMP/saver.ppm"
        convert "$E2E_TMP/saver.ppm" out/saver-wayland.png
    )
    echo "screenshot after five seconds: $(pwd)/out/saver-wayland.png"
    exit 0
fi

if [ "$preset" = win64 ]; then
    export PATH="/usr/lib/wine:$PATH" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEPREFIX="${WINEPREFIX:-$HOME/.local/share/veltrane/wineprefix}"
    [ -f "$WINEPREFIX/system.reg" ] || tests/wine/prefix.sh setup
    program=(wine64 build/win64/main/Veltrane.scr)
else
    program=(build/linux/main/veltrane)
fi

if [ -n "${DISPLAY:-}" ] || { [ "$preset" = linux ] && [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
    exec "${program[@]}" "$@"
fi

echo "no DISPLAY: running the saver in a private Xvfb for five seconds"
mkdir -p out
display=:77
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; [ "$preset" = win64 ] && wineserver -k 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
"${program[@]}" "$@" &
saver=$!
sleep 5
xwd -root -silent | convert xwd:- out/saver.png
kill "$saver" 2>/dev/null || true
wait "$saver" 2>/dev/null || true
echo "screenshot after five seconds: $(pwd)/out/saver.png"
