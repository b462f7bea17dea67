#!/usr/bin/env bash
# make-deb.sh BUILD_DIR OUT_DIR: the Debian package veltrane_<version>_amd64.deb
# from a native build: the program in /usr/bin, linked from XScreenSaver's
# hack folder, the hack's settings page, MATE's theme file and the icon, the
# man page, the copyright file and the changelog, with dependencies computed
# from the binary by dpkg-shlibdeps.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: make-deb.sh BUILD_DIR OUT_DIR" >&2; exit 2; }
build=$(cd "$1" && pwd) out=$2
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
# shellcheck source=/dev/null
. "$build/package.env"
version=$VELTRANE_VERSION
maintainer="$VELTRANE_PUBLISHER <maintainers@veltrane.example>"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/src/debian/veltrane  # where dpkg-shlibdeps expects a package's files
umask 022

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root/usr/bin/veltrane"
gzip -9n "$root/usr/share/man/man6/veltrane.6"

# Stamps from the last commit, so the same checkout makes the same package.
stamp=$(git -C "$top" log -1 --format=%ct 2>/dev/null || date +%s)
export SOURCE_DATE_EPOCH=$stamp

doc=$root/usr/share/doc/veltrane
# A licence's text as a copyright file wants it: indented, blank lines as ".".
licence_text() { awk 'NF { while (blank) { print " ."; blank-- } print " " $0; seen = 1; next } seen { blank++ }'; }
# protocol FILE COPYRIGHT LICENCE: a Wayland protocol file's stanza, its
# permission notice taken from third_party/wayland/LICENSE.
protocol() {
    echo
    echo "Files: third_party/wayland/$1"
    echo "Copyright: $2"
    echo "License: $3"
    awk -v file="$1" '$0 == file { on = 1; getline; next } on && /\.xml$/ { exit } on && !/^Copyright/' \
        "$top/third_party/wayland/LICENSE" | licence_text
}
mkdir -p "$doc"
{
    echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
    echo "Upstream-Name: Veltrane"
    echo "Source: $VELTRANE_HOMEPAGE"
    echo
    echo "Files: *"
    echo "Copyright: ${VELTRANE_COPYRIGHT#Copyright (c) }"
    echo "License: Expat"
    sed -n '/^Permission/,$p' "$top/LICENSE" | licence_text
    # The code of others built into the program, each with its notice.
    echo
    echo "Files: third_party/lz4/*"
    echo "Copyright: 2011-2020, Yann Collet"
    echo "License: BSD-2-clause"
    sed -n '/^Redistribution/,$p' "$top/third_party/lz4/LICENSE" | licence_text
    protocol "wlr-layer-shell-unstable-v1.xml" "2017 Drew DeVault" "HPND-sell-variant"
    protocol "wlr-output-power-management-unstable-v1.xml" "2019 Purism SPC" "Expat"
} > "$doc/copyright"
{
    echo "veltrane ($version) unstable; urgency=medium"
    echo
    echo "  * Release $version."
    echo
    echo " -- $maintainer  $(date -u -R -d "@$stamp")"
} | gzip -9n > "$doc/changelog.gz"

# Runtime dependencies of the binary; dpkg-shlibdeps wants a debian/control.
mkdir -p "$root/DEBIAN"  # marks the package root for dpkg-shlibdeps
printf 'Source: veltrane\n\nPackage: veltrane\nArchitecture: any\n' > "$work/src/debian/control"
depends=$(cd "$work/src" && dpkg-shlibdeps -O debian/veltrane/usr/bin/veltrane | sed -n "s/^shlibs:Depends=//p")

find "$root" -exec touch -h -d "@$stamp" {} +
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs md5sum) > "$root/DEBIAN/md5sums"
cat > "$root/DEBIAN/control" <<CONTROL
Package: veltrane
Version: $version
Architecture: amd64
Maintainer: $maintainer
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Recommends: xdg-utils
Suggests: xscreensaver | mate-screensaver
Section: x11
Priority: optional
Homepage: $VELTRANE_HOMEPAGE
Description: animated Julia-set screen saver
 Veltrane draws the Julia set of z -> z*z + c full screen, with c
 travelling slowly round a small ellipse, so that the figure keeps
 changing its shape and comes back to it every 80 frames.
 .
 It runs on its own (veltrane /s), natively on Wayland (every output
 covered, started by the session's idle tool) and on X11, as a theme of
 MATE's screen saver, and as an XScreenSaver hack: veltrane
 --add-to-xscreensaver adds it to the list of hacks of the user who runs it.
CONTROL

mkdir -p "$out"
dpkg-deb --root-owner-group -Zxz --build "$root" "$out/veltrane_${version}_amd64.deb" >/dev/null
echo "$out/veltrane_${version}_amd64.deb"
