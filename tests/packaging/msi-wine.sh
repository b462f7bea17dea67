#!/usr/bin/env bash
# The installer under Wine, in a prefix of its own: it puts the 64-bit
# Veltrane.scr of the zip into system32, the zip's LICENSE.txt into
# Program Files\Veltrane, and lists Veltrane among the installed programs; a
# newer package replaces it, leaving one copy and one entry; uninstalling
# removes them all, folder and all.
. "$(dirname "$0")/../e2e/lib.sh"
. "$(dirname "$0")/dist.sh"
msi=$(release_file "Veltrane-$VERSION-x64.msi")
zip=$(release_file "Veltrane-$VERSION-windows.zip")

export WINEPREFIX=$E2E_TMP/prefix
DISPLAY= wine64 wineboot -i >/dev/null 2>&1 || true
wineserver -w
[ -f "$WINEPREFIX/system.reg" ] || fail "no Wine prefix"
system32=$WINEPREFIX/drive_c/windows/system32
program_files=$WINEPREFIX/drive_c/Program\ Files
unzip -p "$zip" x64/Veltrane.scr > "$E2E_TMP/Veltrane.scr"
unzip -p "$zip" LICENSE.txt > "$E2E_TMP/LICENSE.txt"

# msiexec NAME ARGS...: runs it to the end and waits for the registry to be written.
msiexec() {
    local name=$1
    shift
    set +e
    DISPLAY= wine64 msiexec "$@" /qn >"$E2E_TMP/msiexec.log" 2>&1
    local code=$?
    set -e
    wineserver -w
    [ "$code" -eq 0 ] || { cat "$E2E_TMP/msiexec.log"; fail "$name: msiexec exited $code"; }
}
windows_path() { wine64 winepath -w "$1" 2>/dev/null; }
copies() { find "$WINEPREFIX/drive_c" -iname veltrane.scr | wc -l; }
# Anything of Veltrane's left in Program Files.
leftovers() { find "$WINEPREFIX/drive_c" -ipath '*/program files*/veltrane*'; }
# The values of Veltrane's entries among the installed programs (the
# Uninstall keys of the machine's registry), one "name=value" per line.
listed() {
    awk '/^\[/ { key = index($0, "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\") == 1 }
         key && /^"(DisplayName|DisplayVersion|Publisher)"="/ { gsub(/"/, ""); print }' "$WINEPREFIX/system.reg"
}
entries() { listed | grep -c '^DisplayName=Veltrane$' || true; }
entry_value() { listed | sed -n "s/^$1=//p" | head -n 1; }

note "install $msi"
msiexec install /i "$(windows_path "$msi")"
[ -f "$system32/Veltrane.scr" ] || fail "no Veltrane.scr in system32"
cmp "$system32/Veltrane.scr" "$E2E_TMP/Veltrane.scr" || fail "the installed Veltrane.scr differs from the zip's"
[ "$(copies)" -eq 1 ] || fail "$(copies) copies of Veltrane.scr"
cmp "$program_files/Veltrane/LICENSE.txt" "$E2E_TMP/LICENSE.txt" || fail "no LICENSE.txt, or not the zip's, in Program Files\\Veltrane"
[ "$(entries)" -eq 1 ] || fail "$(entries) entries named Veltrane among the installed programs"
[ "$(entry_value DisplayVersion)" = "$VERSION" ] || fail "listed version $(entry_value DisplayVersion)"
[ "$(entry_value Publisher)" = "$VELTRANE_PUBLISHER" ] || fail "listed publisher $(entry_value Publisher)"

note "uninstall"
msiexec uninstall /x "$(windows_path "$msi")"
[ "$(copies)" -eq 0 ] || fail "Veltrane.scr left behind"
[ -z "$(leftovers)" ] || fail "left behind in Program Files: $(leftovers)"
[ "$(entries)" -eq 0 ] || fail "still listed among the installed programs"

IFS=. read -r major minor patch <<<"$VERSION"
next="$major.$minor.$((patch + 1))"
note "install $VERSION, then $next over it"
bash "$VELTRANE_SOURCE_DIR/packaging/windows/make-msi.sh" "$VELTRANE_BUILD_DIR/package.env" "$E2E_TMP/Veltrane.scr" \
    "$E2E_TMP/LICENSE.txt" "$next" "$E2E_TMP/next.msi"
msiexec install /i "$(windows_path "$msi")"
msiexec upgrade /i "$(windows_path "$E2E_TMP/next.msi")"
[ "$(copies)" -eq 1 ] || fail "$(copies) copies of Veltrane.scr after the upgrade"
cmp "$system32/Veltrane.scr" "$E2E_TMP/Veltrane.scr" || fail "Veltrane.scr differs after the upgrade"
[ "$(entries)" -eq 1 ] || fail "$(entries) entries named Veltrane after the upgrade"
[ "$(entry_value DisplayVersion)" = "$next" ] || fail "listed version $(entry_value DisplayVersion) after the upgrade"

note "uninstall $next"
msiexec uninstall /x "$(windows_path "$E2E_TMP/next.msi")"
[ "$(copies)" -eq 0 ] && [ "$(entries)" -eq 0 ] && [ -z "$(leftovers)" ] ||
    fail "something left behind after the upgrade's uninstall"
echo "PASS"
