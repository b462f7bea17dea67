#!/usr/bin/env bash
# Installs what is missing, builds the linux, win64 and win32 presets and runs
# every test (native, and the 64-bit Windows build under Wine and Xvfb) in one
# ctest run, so the output ends in ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

for preset in linux win64 win32; do
    echo "== build $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done

bash scripts/package.sh

cat > build/CTestTestfile.cmake <<'CT'
# Both runnable builds in one test run (the win32 build cannot run here).
subdirs("linux")
subdirs("win64")
CT

echo "== test"
ctest --test-dir build --output-on-failure -j2 --timeout 900 "$@"
