#!/usr/bin/env bash
# Runs a Windows test program of the 64-bit build under Wine, in the shared
# prefix of the test run (made first if missing), without a display.
set -euo pipefail
# Debian's wine64 package keeps its programs here.
export PATH="/usr/lib/wine:$PATH"
export WINEPREFIX="${WINEPREFIX:-${TMPDIR:-/tmp}/veltrane-wine-$(id -u)}"
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$(dirname "$0")/prefix.sh" setup >/dev/null
fi
exec wine64 "$@"
