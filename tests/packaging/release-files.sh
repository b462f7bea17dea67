#!/usr/bin/env bash
# release-files.sh zip|deb: release_files.py on that file of dist/.
. "$(dirname "$0")/../e2e/lib.sh"
. "$(dirname "$0")/dist.sh"
case $1 in
  zip) release_file "Veltrane-$VERSION-windows.zip" >/dev/null ;;
  deb) release_file "veltrane_${VERSION}_amd64.deb" >/dev/null ;;
esac
/usr/bin/python3 "$(dirname "$0")/release_files.py" "$1" "$VELTRANE_SOURCE_DIR" "$DIST" "$VERSION"
