#!/usr/bin/env bash
# veltrane --add-to-xscreensaver in a home folder of the test's own: with no
# ~/.xscreensaver it writes the system's list of hacks plus Veltrane; with
# one, every setting and hack stays and Veltrane is added once however often
# it runs, the old file kept as ~/.xscreensaver.bak; a link is written
# through; a file that is not the user's, or that the user made read-only, is
# left alone. It says what it did each time.
source "$(dirname "$0")/x11lib.sh"
system=/etc/X11/app-defaults/XScreenSaver
[ -f "$system" ] || fail "no $system: XScreenSaver is not installed"

# entries FILE: the programs list's entries, one a line, blanks squeezed.
entries() {
    /usr/bin/python3 - "$1" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
m = re.search(r"^\*?programs:((?:.*\\\n)*.*)$", text, re.M)
value = re.sub(r"\\\n", "", m.group(1)) if m else ""
for entry in value.split("\\n"):
    entry = " ".join(entry.split())
    if entry:
        print(entry)
PY
}
add() { HOME="$1" "$VELTRANE" --add-to-xscreensaver; }

# No file: the system's list and Veltrane, and nothing else of the system's.
home=$E2E_TMP/fresh
mkdir -p "$home"
out=$(add "$home") || fail "no file: exit code $?"
note "no file: $out"
[ -f "$home/.xscreensaver" ] || fail "no file: none written"
diff <(entries "$system"; echo "veltrane --root") <(entries "$home/.xscreensaver") >&2 ||
    fail "no file: not the system's list plus Veltrane"
[ ! -e "$home/.xscreensaver.bak" ] || fail "no file: a backup of nothing"
grep -q "programs" <<<"$out" && grep -q "$home/.xscreensaver" <<<"$out" || fail "no file: the message names no file"

# A file of the user's: every line stays, Veltrane once, the old file kept.
home=$E2E_TMP/own
mkdir -p "$home"
cat >"$home/.xscreensaver" <<'SETTINGS'
# XScreenSaver Preferences File
mode:		one
selected:	1
timeout:	0:07:00
lock:		True
textProgram:	fortune -s
programs:								      \
				maze --root				    \n\
- GL: 				superquadrics --root			    \n\
  "My clock"			xclock -geometry 300x300	    \n\


pointerHysteresis:	10
SETTINGS
chmod 640 "$home/.xscreensaver"
cp "$home/.xscreensaver" "$E2E_TMP/original"
out=$(add "$home") || fail "own file: exit code $?"
note "own file: $out"
cmp -s "$E2E_TMP/original" "$home/.xscreensaver.bak" || fail "own file: the backup is not the old file"
diff <(entries "$E2E_TMP/original"; echo "veltrane --root") <(entries "$home/.xscreensaver") >&2 ||
    fail "own file: the list is not the old one plus Veltrane"
diff <(grep -v 'veltrane --root' "$home/.xscreensaver" | sed 's/\\$//') <(sed 's/\\$//' "$E2E_TMP/original") >&2 ||
    fail "own file: other lines changed"
[ "$(stat -c %a "$home/.xscreensaver")" = 640 ] || fail "own file: its mode changed"
cp "$home/.xscreensaver" "$E2E_TMP/once"
out=$(add "$home") || fail "second run: exit code $?"
note "second run: $out"
cmp -s "$E2E_TMP/once" "$home/.xscreensaver" || fail "second run: the file changed"
cmp -s "$E2E_TMP/original" "$home/.xscreensaver.bak" || fail "second run: the backup changed"
grep -qi "nothing changed" <<<"$out" || fail "second run: the message does not say nothing changed"

# A link, as a dotfile manager keeps it: the file it leads to is written.
home=$E2E_TMP/linked
mkdir -p "$home/dotfiles"
printf 'programs: maze --root \\n\n' >"$home/dotfiles/xscreensaver"
ln -s dotfiles/xscreensaver "$home/.xscreensaver"
add "$home" >/dev/null || fail "link: exit code $?"
[ -L "$home/.xscreensaver" ] || fail "link: replaced by a file"
[ "$(entries "$home/dotfiles/xscreensaver" | tail -n 1)" = "veltrane --root" ] || fail "link: its file lacks Veltrane"
# The backup is ~/.xscreensaver.bak, where the man page says, not a new file
# among the dotfiles.
[ "$(entries "$home/.xscreensaver.bak")" = "maze --root" ] || fail "link: no ~/.xscreensaver.bak of the old file"
[ "$(ls -A "$home/dotfiles")" = xscreensaver ] || fail "link: the dotfiles folder holds $(ls -A "$home/dotfiles")"

# What is not the user's is left alone: a file or a home of another user
# (only root can make those), a HOME that is no folder or a relative path.
# A file the user made read-only is left alone too.
mkdir -p "$E2E_TMP/relative" "$E2E_TMP/readonly"
printf 'programs: maze --root \\n\n' >"$E2E_TMP/readonly/.xscreensaver"
chmod 444 "$E2E_TMP/readonly/.xscreensaver"
refusals=("HOME relative|relative" "HOME a file|$E2E_TMP/original" "a read-only file|$E2E_TMP/readonly")
if [ "$(id -u)" -eq 0 ]; then
    mkdir -p "$E2E_TMP/theirs" "$E2E_TMP/theirhome"
    printf 'programs: maze --root \\n\n' >"$E2E_TMP/theirs/.xscreensaver"
    chown nobody "$E2E_TMP/theirs/.xscreensaver" "$E2E_TMP/theirhome"
    refusals+=("another user's file|$E2E_TMP/theirs" "another user's home|$E2E_TMP/theirhome")
fi
for row in "${refusals[@]}"; do
    IFS='|' read -r name home <<<"$row"
    before=$(ls -la "$home" 2>/dev/null; cat "$home/.xscreensaver" 2>/dev/null || true)
    set +e
    (cd "$E2E_TMP" && HOME="$home" "$VELTRANE" --add-to-xscreensaver) >"$E2E_TMP/out.txt" 2>"$E2E_TMP/err.txt"
    code=$?
    set -e
    [ "$code" -eq 1 ] || fail "$name: exit code $code"
    [ ! -e "$E2E_TMP/relative/.xscreensaver" ] || fail "$name: wrote into a relative path"
    [ "$before" = "$(ls -la "$home" 2>/dev/null; cat "$home/.xscreensaver" 2>/dev/null || true)" ] || fail "$name: changed"
    [ "$(wc -l <"$E2E_TMP/err.txt")" -eq 1 ] || fail "$name: not one line: $(cat "$E2E_TMP/err.txt")"
    note "$name: $(cat "$E2E_TMP/err.txt")"
done
echo "PASS"
