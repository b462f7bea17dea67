#!/usr/bin/env bash
# Lintian on the Debian package: no errors. Its warnings are printed.
. "$(dirname "$0")/../e2e/lib.sh"
. "$(dirname "$0")/dist.sh"
deb=$(release_file "veltrane_${VERSION}_amd64.deb")
set +e
lintian --tag-display-limit 0 --display-info "$deb" >"$E2E_TMP/lintian.txt" 2>&1
code=$?
set -e
cat "$E2E_TMP/lintian.txt"
grep -q '^E: ' "$E2E_TMP/lintian.txt" && fail "lintian reports errors"
[ "$code" -le 1 ] || fail "lintian failed to run (exit $code)"
echo "PASS"
