#!/usr/bin/env bash
# Renders frames 1-3 at 1024x768 as PPM and checks them against the SHA-256
# sums recorded once they had been compared byte for byte with the test's own
# independent implementation. The same sums hold for every build: the Linux
# program and the Windows one under Wine draw the same bits.
# usage: frames_sha256.sh SUMS-FILE COMMAND... (the program, after an emulator if any)
set -euo pipefail
sums=$(realpath "$1")
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$@" --size 1024x768 --frames 1-3 --output 'f%d.ppm'
sha256sum --check --strict "$sums"
