#!/usr/bin/env bash
# The Debian package with the real XScreenSaver daemon: the package unpacked
# into a temporary root, the daemon run as an unprivileged user (as root it
# launches no hacks) whose settings list only the unpacked hack; activated,
# the screen shows our animation in the saver's hues and moves; deactivated,
# the hack has ended. Also --help and --version of the unpacked program.
. "$(dirname "$0")/../e2e/lib.sh"
. "$(dirname "$0")/dist.sh"
deb=$(release_file "veltrane_${VERSION}_amd64.deb")
command -v xscreensaver >/dev/null || fail "xscreensaver is not installed"

chmod 755 "$E2E_TMP"
root=$E2E_TMP/root
dpkg-deb -x "$deb" "$root"
hack=$root/usr/libexec/xscreensaver/veltrane

[ "$(DISPLAY= "$root/usr/bin/veltrane" --version)" = "veltrane $VERSION" ] || fail "--version"
DISPLAY= "$root/usr/bin/veltrane" --help | grep -q -- "--root" || fail "--help does not name --root"

# As root, the daemon runs as nobody; otherwise as the user running the test.
user=$(id -un)
[ "$(id -u)" -eq 0 ] && user=nobody
home=$E2E_TMP/home
mkdir -p "$home"
# The settings page's command line, as xscreensaver-settings would write it.
args=$(sed -n 's/.*<command arg="\([^"]*\)".*/\1/p' "$root/usr/share/xscreensaver/config/veltrane.xml")
cat > "$home/.xscreensaver" <<SETTINGS
mode:		one
selected:	0
timeout:	1:00:00
cycle:		0:00:00
lock:		False
fade:		False
unfade:		False
splash:		False
dpmsEnabled:	False
grabDesktopImages: False
programs:	"Veltrane" $hack $args \n
SETTINGS
chown -R "$user" "$home"
as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$user" -- env HOME="$home" DISPLAY="$DISPLAY" PATH="$PATH" "$@"
    else
        env HOME="$home" "$@"
    fi
}

daemon_log=$E2E_TMP/daemon.log
fail() { [ -f "$daemon_log" ] && tail -n 40 "$daemon_log" >&2; echo "FAIL: $*" >&2; exit 1; }

start_xvfb 640 480
start_bg as_user xscreensaver -no-splash -verbose >"$daemon_log" 2>&1
daemon=$BG_PID
for i in $(seq 1 100); do
    as_user xscreensaver-command -version >/dev/null 2>&1 && break
    still_running "$daemon" || fail "the daemon ended"
    sleep 0.1
done
as_user xscreensaver-command -activate >/dev/null || fail "xscreensaver-command -activate"

# hues FILE: prints "ok" when every pixel has red = green and blue = green + 40.
hues() {
    /usr/bin/python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
parts = data.split(maxsplit=4)
pixels = parts[4]
bad = sum(1 for i in range(0, len(pixels), 3)
          if not (pixels[i] == pixels[i + 1] and pixels[i + 2] == min(pixels[i + 1] + 40, 255)))
print("ok" if bad == 0 else f"{bad} pixels off the saver's hues")
PY
}
result=
for i in $(seq 1 100); do
    screenshot "$E2E_TMP/a.ppm"
    result=$(hues "$E2E_TMP/a.ppm")
    [ "$result" = ok ] && break
    sleep 0.2
done
[ "$result" = ok ] || { cp "$E2E_TMP/a.ppm" /tmp/veltrane-xscreensaver-last.ppm; fail "screen: $result"; }
pid=$(pgrep -u "$user" -x -f "$hack $args" | head -n 1 || true)
[ -n "$pid" ] || fail "no hack process"
sleep 0.5
screenshot "$E2E_TMP/b.ppm"
[ "$(hues "$E2E_TMP/b.ppm")" = ok ] || fail "second screenshot off the saver's hues"
cmp -s "$E2E_TMP/a.ppm" "$E2E_TMP/b.ppm" && fail "the picture does not move"

as_user xscreensaver-command -deactivate >/dev/null || fail "xscreensaver-command -deactivate"
for i in $(seq 1 100); do
    still_running "$pid" || break
    sleep 0.1
done
still_running "$pid" && fail "the hack $pid still runs after deactivation"
as_user xscreensaver-command -exit >/dev/null 2>&1 || true
wait_exit "$daemon" 10
echo "PASS"
