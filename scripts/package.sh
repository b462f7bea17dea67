#!/usr/bin/env bash
# Makes every release file into dist/, with the version of the top
# CMakeLists.txt:
#   Veltrane-<version>-windows.zip   x64/ and x86/Veltrane.scr, README.txt, LICENSE.txt (with LZ4's)
#   Veltrane-<version>-x64.msi       the installer of the 64-bit Veltrane.scr and the zip's LICENSE.txt
#   veltrane_<version>_amd64.deb     the Linux program, hack, settings page, MATE theme, icon
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

bash scripts/install-deps.sh

# Only the programs are needed; scripts/test.sh builds everything else.
build() {
    echo "== build $1"
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" --target "${@:2}"
}
build linux veltrane veltrane-icon-png
build win64 Veltrane
build win32 Veltrane

# shellcheck source=/dev/null
. build/linux/package.env
version=$VELTRANE_VERSION
dist=$top/dist
stage=$top/build/package
rm -rf "$stage" && mkdir -p "$stage/zip/x64" "$stage/zip/x86" "$dist"
rm -f "$dist"/Veltrane-*-windows.zip "$dist"/Veltrane-*-x64.msi "$dist"/veltrane_*_amd64.deb

echo "== Windows files"
x86_64-w64-mingw32-strip -o "$stage/zip/x64/Veltrane.scr" build/win64/main/Veltrane.scr
i686-w64-mingw32-strip -o "$stage/zip/x86/Veltrane.scr" build/win32/main/Veltrane.scr
sed -e "s|@VERSION@|$version|g" -e "s|@HOMEPAGE@|$VELTRANE_HOMEPAGE|g" -e 's/$/\r/' \
    packaging/windows/README.txt > "$stage/zip/README.txt"
# The program's licence, then that of LZ4, which is built into it.
{ cat LICENSE; printf '\n\nVeltrane includes LZ4, under this licence:\n\n'; cat third_party/lz4/LICENSE; } |
    sed -e 's/$/\r/' > "$stage/zip/LICENSE.txt"
stamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)
find "$stage/zip" -exec touch -d "@$stamp" {} +
(cd "$stage/zip" && zip -q -X -9 "$dist/Veltrane-$version-windows.zip" \
    x64/Veltrane.scr x86/Veltrane.scr README.txt LICENSE.txt)

bash packaging/windows/make-msi.sh build/linux/package.env "$stage/zip/x64/Veltrane.scr" "$stage/zip/LICENSE.txt" \
    "$version" "$dist/Veltrane-$version-x64.msi"

echo "== Debian package"
bash packaging/linux/make-deb.sh build/linux "$dist" >/dev/null

ls -l "$dist"
