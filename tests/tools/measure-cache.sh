#!/usr/bin/env bash
# The frame cache's gain: veltrane-render --bench with the cache and with
# --cache off, one after the other. Not a test: it prints figures.
#
#   tests/tools/measure-cache.sh BUILD_DIR [WxH [FRAMES]]   (1920x1080 1-800)
set -euo pipefail
build=${1:?build directory}
size=${2:-1920x1080} frames=${3:-1-800}
render="$build/tools/render/veltrane-render"
[ -x "$render" ] || render="$render.exe"
for cache in on off; do
    echo "== --cache $cache"
    "$render" --bench --size "$size" --frames "$frames" --cache "$cache"
done
