#!/usr/bin/env bash
# The Debian package with MATE's screen saver: the package's files laid over
# /usr in a private mount namespace, so that they stand where the package
# installs them; mate-screensaver run by an unprivileged user in Xvfb under
# its own session bus, set to Veltrane's theme alone. Activated, the screen
# shows one of the engine's frames at the screen's size; deactivated, the
# hack has ended.
. "$(dirname "$0")/../e2e/lib.sh"
. "$(dirname "$0")/dist.sh"
deb=$(release_file "veltrane_${VERSION}_amd64.deb")
for tool in mate-screensaver mate-screensaver-command dbus-run-session gsettings; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ "$(id -u)" -eq 0 ] || { echo "skipped: the files are laid over /usr as root only" >&2; exit 77; }
probe=$VELTRANE_BUILD_DIR/tests/e2e/x11/veltrane-x11-probe
[ -x "$probe" ] || fail "no probe at $probe"

chmod 755 "$E2E_TMP"
root=$E2E_TMP/root
dpkg-deb -x "$deb" "$root"
user=nobody
home=$E2E_TMP/home
mkdir -p "$home"
cp "$probe" "$home/probe"
chown -R "$user" "$home"

# What the user does, in the session: choose the theme, start the daemon,
# activate it, check the screen, deactivate it. Exit code and lines tell.
cat >"$E2E_TMP/session.sh" <<'SESSION'
set -u
fail() { echo "FAIL: $*"; exit 1; }
tmp=$HOME
gsettings set org.mate.screensaver mode 'single'
gsettings set org.mate.screensaver themes "['screensavers-veltrane']"
gsettings set org.mate.screensaver lock-enabled false
gsettings set org.mate.screensaver idle-activation-enabled false
[ "$(gsettings get org.mate.screensaver themes)" = "['screensavers-veltrane']" ] || fail "the setting did not hold"
mate-screensaver --no-daemon >"$tmp/daemon.log" 2>&1 &
daemon=$!
for i in $(seq 1 200); do
    mate-screensaver-command --query >/dev/null 2>&1 && break
    kill -0 "$daemon" 2>/dev/null || fail "the daemon ended: $(tail -n 5 "$tmp/daemon.log")"
    sleep 0.05
done
mate-screensaver-command --activate >/dev/null || fail "mate-screensaver-command --activate"
shown=
for i in $(seq 1 100); do
    xwd -root -silent | convert xwd:- -strip +set comment "$tmp/mate.ppm"
    if phase=$("$tmp/probe" frame "$tmp/mate.ppm" 2>/dev/null); then shown=$phase; break; fi
    sleep 0.2
done
[ -n "$shown" ] || fail "the screen shows none of the engine's frames: $(tail -n 5 "$tmp/daemon.log")"
echo "-- activated: the screen shows frame $shown at $(head -c 20 "$tmp/mate.ppm" | sed -n 2p)"
hack=$(pgrep -u "$(id -u)" -f '^/usr/libexec/xscreensaver/veltrane --root$' | head -n 1)
[ -n "$hack" ] || fail "no hack process runs /usr/libexec/xscreensaver/veltrane --root"
echo "-- the hack: $(tr '\0' ' ' </proc/$hack/cmdline)(pid $hack)"
mate-screensaver-command --deactivate >/dev/null || fail "mate-screensaver-command --deactivate"
for i in $(seq 1 200); do kill -0 "$hack" 2>/dev/null || break; sleep 0.05; done
kill -0 "$hack" 2>/dev/null && fail "the hack $hack still runs 10 s after deactivation"
echo "-- deactivated: the hack has ended"
kill "$daemon"
wait "$daemon"
exit 0
SESSION

start_xvfb 640 480
set +e
unshare --mount --propagation private bash -c '
    mount -t overlay veltrane-package -o "lowerdir=$1/usr:/usr" /usr || exit 77
    exec runuser -u "$2" -- env -i HOME="$3" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin NO_AT_BRIDGE=1 \
        dbus-run-session -- bash "$4/session.sh"' \
    _ "$root" "$user" "$home" "$E2E_TMP" >"$E2E_TMP/out.txt" 2>&1
code=$?
set -e
cat "$E2E_TMP/out.txt"
[ "$code" -ne 77 ] || { echo "skipped: no overlay over /usr in a private mount namespace" >&2; exit 77; }
[ "$code" -eq 0 ] || fail "in MATE's screen saver (exit code $code)"
echo "PASS"
