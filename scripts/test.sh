#!/usr/bin/env bash
# Installs what is missing, builds the linux, linux-asan (sanitizers), fuzz
# (clang, libFuzzer), win64 and win32 presets and runs every test (native,
# sanitized, the fuzz targets for a bounded time, and the 64-bit Windows build
# under Wine and Xvfb) in one ctest run, so the output ends in ctest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# Objects already compiled in another checkout on this machine are reused.
if command -v ccache >/dev/null; then
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR="$PWD"
fi

for preset in linux linux-asan fuzz win64 win32; do
    echo "== build $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done

bash scripts/package.sh

cat > build/CTestTestfile.cmake <<'CT'
# Every runnable build in one test run (the win32 build cannot run here).
subdirs("linux")
subdirs("linux-asan")
subdirs("fuzz")
subdirs("win64")
CT

echo "== test"
ctest --test-dir build --output-on-failure -j2 --timeout 900 "$@"
