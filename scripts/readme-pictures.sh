#!/usr/bin/env bash
# Makes the README's pictures in docs/ with veltrane-render from the linux
# build and ImageMagick: a frame of the saver (veltrane.png) and one loop of
# the animation, 80 frames of 20 ms each (veltrane.gif; the saver adds each
# frame's own time to its 20 ms).
set -euo pipefail
cd "$(dirname "$0")/.."
render=build/linux/tools/render/veltrane-render
[ -x "$render" ] || { echo "build the linux preset first: cmake --build build/linux --target veltrane-render" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$render" --size 960x540 --frames 20 --output "$work/still%d.png"
cp "$work/still20.png" docs/veltrane.png
"$render" --size 320x180 --frames 1-80 --output "$work/f%03d.ppm"
convert -delay 2 -loop 0 "$work"/f*.ppm -layers OptimizeTransparency +map docs/veltrane.gif
ls -l docs/veltrane.png docs/veltrane.gif
