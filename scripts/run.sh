#!/usr/bin/env bash
# Builds the native program and shows the animation: renders frames 1-80 at
# 640x480 into out/ as PNG pictures and says where they are.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build --preset linux
mkdir -p out
build/linux/tools/veltrane-render --size 640x480 --frames 1-80 --output out/frame%03d.png
echo "frames written to $(pwd)/out/frame001.png ... frame080.png"
