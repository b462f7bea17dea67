#!/usr/bin/env bash
# The Debian package with the real XScreenSaver daemon: the package unpacked
# into a temporary root, the daemon run as an unprivileged user (as root it
# launches no hacks) with settings and hacks of the user's own, to which
# veltrane --add-to-xscreensaver adds Veltrane; selected by its place in the
# list, the screen shows our animation in the saver's hues and moves;
# deactivated, the hack has ended. Also --help and --version of the
# unpacked program.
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
# The user's own settings and hacks; Veltrane is added by its command, as a
# user would, and found by the daemon on PATH, as in the hack folder.
cat > "$home/.xscreensaver" <<'SETTINGS'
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
programs:								      \
				maze --root				    \n\
				qix --root				    \n\

SETTINGS
chown -R "$user" "$home"
as_user() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$user" -- env HOME="$home" DISPLAY="${DISPLAY:-}" PATH="$root/usr/libexec/xscreensaver:$PATH" "$@"
    else
        env HOME="$home" PATH="$root/usr/libexec/xscreensaver:$PATH" "$@"
    fi
}
cp "$home/.xscreensaver" "$E2E_TMP/settings"
for run in 1 2; do
    out=$(as_user "$root/usr/bin/veltrane" --add-to-xscreensaver) || fail "--add-to-xscreensaver: exit code $?"
    echo "-- --add-to-xscreensaver, run $run: $out"
done
[ "$(grep -c 'veltrane --root' "$home/.xscreensaver")" = 1 ] || fail "Veltrane is not listed once"
diff <(grep -v 'veltrane --root' "$home/.xscreensaver") "$E2E_TMP/settings" >/dev/null ||
    fail "the other settings changed: $(diff <(grep -v 'veltrane --root' "$home/.xscreensaver") "$E2E_TMP/settings")"
# Its place in the list, counted from 1 as xscreensaver-command does.
place=$(/usr/bin/python3 - "$home/.xscreensaver" <<'PY'
import re, sys
value = re.search(r"^programs:((?:.*\\\n)*.*)$", open(sys.argv[1]).read(), re.M).group(1)
entries = [e.strip() for e in value.replace("\\\n", "").split("\\n") if e.strip()]
print(1 + next(i for i, e in enumerate(entries) if e == "veltrane --root"))
PY
)
[ "$place" = 3 ] || fail "Veltrane is entry '$place' of the list, not 3"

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
as_user xscreensaver-command -select "$place" >/dev/null || fail "xscreensaver-command -select $place"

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
# Exactly one of the engine's frames, at the screen's size.
probe=$VELTRANE_BUILD_DIR/tests/e2e/x11/veltrane-x11-probe
if [ -x "$probe" ]; then
    phase=$("$probe" frame "$E2E_TMP/a.ppm") || fail "the screen shows none of the engine's frames"
    echo "-- selected: the screen shows frame $phase"
fi
pid=$(pgrep -u "$user" -x -f "veltrane --root" | head -n 1 || true)
[ -n "$pid" ] || fail "no hack process"
sleep 0.5
screenshot "$E2E_TMP/b.ppm"
[ "$(hues "$E2E_TMP/b.ppm")" = ok ] || fail "second screenshot off the saver's hues"
cmp -s "$E2E_TMP/a.ppm" "$E2E_TMP/b.ppm" && fail "the picture does not move"

# Another hack chosen: the daemon ends ours with SIGTERM and logs a death by
# it as the normal end.
as_user xscreensaver-command -select 1 >/dev/null || fail "xscreensaver-command -select 1"
for i in $(seq 1 100); do
    still_running "$pid" || break
    sleep 0.1
done
still_running "$pid" && fail "the hack $pid still runs after another was selected"
for i in $(seq 1 100); do grep -q "pid $pid (veltrane) exited" "$daemon_log" && break; sleep 0.1; done
ended=$(grep "pid $pid (veltrane) exited" "$daemon_log" | head -n 1)
echo "-- ${ended#*: }"
grep -q "pid $pid (veltrane) exited normally with SIGTERM" <<<"$ended" || fail "the daemon's log: '$ended'"
as_user xscreensaver-command -deactivate >/dev/null || fail "xscreensaver-command -deactivate"
as_user xscreensaver-command -exit >/dev/null 2>&1 || true
wait_exit "$daemon" 10
echo "PASS"
