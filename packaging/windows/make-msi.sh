#!/usr/bin/env bash
# make-msi.sh ENV_FILE SCR LICENCE VERSION OUT.msi: the Windows installer for
# the 64-bit Veltrane.scr and its LICENSE.txt (the zip's), with the publisher
# from ENV_FILE (the build's package.env) and the given version (the
# project's, or another for tests).
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: make-msi.sh ENV_FILE SCR LICENCE VERSION OUT.msi" >&2; exit 2; }
env_file=$(realpath "$1") scr=$2 licence=$3 version=$4 out=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=/dev/null
. "$env_file"
out=$(realpath "$out")
# wixl finds source files only by relative names: gather them in one folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$scr" "$work/Veltrane.scr"
cp "$licence" "$work/LICENSE.txt"
cp "$here/../../resources/MAINICON.ico" "$work/Veltrane.ico"
cd "$work"
wixl -a x64 -o "$out" \
    -D Version="$version" -D Publisher="$VELTRANE_PUBLISHER" -D Homepage="$VELTRANE_HOMEPAGE" \
    -D ScrSource=Veltrane.scr -D LicenceSource=LICENSE.txt -D IconSource=Veltrane.ico \
    "$here/Veltrane.wxs"
