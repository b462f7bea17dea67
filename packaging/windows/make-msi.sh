#!/usr/bin/env bash
# make-msi.sh ENV_FILE SCR VERSION OUT.msi: the Windows installer for the
# 64-bit Veltrane.scr, with the publisher from ENV_FILE (the build's
# package.env) and the given version (the project's, or another for tests).
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: make-msi.sh ENV_FILE SCR VERSION OUT.msi" >&2; exit 2; }
env_file=$(realpath "$1") scr=$2 version=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=/dev/null
. "$env_file"
out=$(realpath "$out")
# wixl finds source files only by relative names: gather them in one folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$scr" "$work/Veltrane.scr"
cp "$here/../../resources/MAINICON.ico" "$work/Veltrane.ico"
cd "$work"
wixl -a x64 -o "$out" \
    -D Version="$version" -D Publisher="$VELTRANE_PUBLISHER" -D Homepage="$VELTRANE_HOMEPAGE" \
    -D ScrSource=Veltrane.scr -D IconSource=Veltrane.ico \
    "$here/Veltrane.wxs"
