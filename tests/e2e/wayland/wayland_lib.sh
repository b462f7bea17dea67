# Helpers of the Wayland end-to-end scripts, on top of ../lib.sh: a private
# sway (pixman, no input devices, no Xwayland, no wallpaper: what no surface
# covers is sway's grey 63,63,63), its outputs, screenshots, keys and a
# virtual pointer. Source it, then call start_sway (or start_sway_nested
# where outputs must go away). sway does not run as root: a script run as
# root runs sway and every Wayland client as an unprivileged test user (see
# ensure_test_user, as_user); files that user must reach go in WL_TMP.
#
# What sway 1.7 on wlroots 0.15 cannot do here: turn an output off. Neither
# "output NAME dpms off" nor "output NAME disable" takes on its headless (or
# nested) outputs: the command answers success, the output stays on, and
# wlr-output-power-management clients see no change.
: "${VELTRANE_SOURCE_DIR:?run through ctest}"
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh" || exit 1

WL_POINTER_TOOL="$VELTRANE_BUILD_DIR/tests/e2e/wayland/veltrane-wl-pointer"
WL_USER_CMD=()
WL_RUNTIME=""
WL_TMP=""
WL_PARENT_SOCK=""

# ensure_test_user: the user Wayland programs run as. Run as root: the
# account VELTRANE_TEST_USER (veltrane-test unless set), made once, no
# login; otherwise the user running the script. Sets TEST_USER, WL_USER_CMD
# (the prefix of a command run as that user) and WL_TMP, a folder of the
# script's own the user owns (removed at the end with E2E_TMP).
ensure_test_user() {
    [ -n "$WL_TMP" ] && return 0
    [ -d "$E2E_TMP" ] || fail "no folder of the script's own"
    if [ "$(id -u)" -ne 0 ]; then
        TEST_USER=$(id -un)
        WL_USER_CMD=(env)
    else
        TEST_USER=${VELTRANE_TEST_USER:-veltrane-test}
        if ! id -u "$TEST_USER" >/dev/null 2>&1; then
            # Two scripts may make it at the same moment: one of them wins.
            useradd --system --user-group --home-dir "/var/lib/$TEST_USER" --create-home \
                --shell /usr/sbin/nologin --comment "Veltrane end-to-end tests" "$TEST_USER" >/dev/null 2>&1 ||
                id -u "$TEST_USER" >/dev/null 2>&1 || fail "could not add the user $TEST_USER"
        fi
        WL_USER_CMD=(setpriv "--reuid=$(id -u "$TEST_USER")" "--regid=$(id -g "$TEST_USER")" --init-groups --
                     env "USER=$TEST_USER" "LOGNAME=$TEST_USER")
        # The user passes through E2E_TMP to its own folder, and sees nothing
        # else of it.
        chmod 711 "$E2E_TMP"
    fi
    WL_TMP="$E2E_TMP/wl"
    mkdir -m 700 "$WL_TMP" "$WL_TMP/home"
    give_to_user "$WL_TMP"
    WL_USER_CMD+=("HOME=$WL_TMP/home")
    as_user test -r "$VELTRANE_BUILD_DIR" -a -x "$VELTRANE_BUILD_DIR" ||
        fail "$TEST_USER cannot read the build tree $VELTRANE_BUILD_DIR"
}

# give_to_user PATH...: files and folders (with all in them) the script
# made, handed to the test user.
give_to_user() { [ "$(id -u)" -ne 0 ] || chown -R "$TEST_USER:" "$@"; }

# as_user CMD...: runs CMD as the test user, in the script's environment
# (WAYLAND_DISPLAY, VELTRANE_* ...) but with the user's HOME.
as_user() { "${WL_USER_CMD[@]}" "$@"; }

# start_bg_user CMD...: start_bg for a command of the test user; BG_PID is
# the command's own process.
start_bg_user() { start_bg "${WL_USER_CMD[@]}" "$@"; }

# wl_own_pids: every process of the script's sway session: its environment
# names the session's runtime folder. A program started by swayidle, say, is
# no child of the script, and ends with the rest.
wl_own_pids() {
    local uid owner pid
    [ -n "$WL_RUNTIME" ] || return 0
    uid=$(id -u "$TEST_USER")
    stat -c '%u %n' /proc/[0-9]* 2>/dev/null | while read -r owner pid; do
        [ "$owner" = "$uid" ] || continue
        pid=${pid#/proc/}
        tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "XDG_RUNTIME_DIR=$WL_RUNTIME" && echo "$pid"
    done
    return 0
}

wl_cleanup() {
    local status=$? pids
    if [ -n "$WL_RUNTIME" ]; then
        if [ "$status" -ne 0 ] && [ -s "$WL_TMP/sway.log" ]; then
            echo "-- the end of sway's log:" >&2
            tail -n 15 "$WL_TMP/sway.log" | cut -c1-200 >&2 || true
        fi
        pids=$(wl_own_pids)
        for _ in $(seq 1 100); do
            [ -z "$pids" ] && break
            kill $pids 2>/dev/null || true
            sleep 0.05
            pids=$(wl_own_pids)
        done
        if [ -n "$pids" ]; then kill -KILL $pids 2>/dev/null || true; fi
        rm -rf "$WL_RUNTIME"
    fi
    e2e_cleanup
}
trap wl_cleanup EXIT
# Stopped from outside (ctest's time-out, Ctrl-C): the same clean-up.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# wl_sway_ready PID: true when the sway of that process answers on its socket.
wl_sway_ready() {
    local sock
    sock="$WL_RUNTIME/sway-ipc.$(id -u "$TEST_USER").$1.sock"
    [ -S "$sock" ] && SWAYSOCK=$sock as_user swaymsg -t get_version >/dev/null 2>&1
}

# wl_sockets: the names of the Wayland sockets in the runtime folder.
wl_sockets() {
    local sock
    for sock in "$WL_RUNTIME"/wayland-*; do
        [ -S "$sock" ] && echo "${sock##*/}"
    done
    return 0
}

# wl_run_sway NAME CONFIG ENV...: a sway of the test user, its log in
# $WL_TMP/NAME.log; waits until it answers. Sets WL_SWAY_PID.
wl_run_sway() {
    local name=$1 config=$2
    shift 2
    give_to_user "$config"
    (
        unset DISPLAY SWAYSOCK
        export XDG_RUNTIME_DIR="$WL_RUNTIME" WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "$@"
        exec "${WL_USER_CMD[@]}" sway -d -c "$config" >"$WL_TMP/$name.log" 2>&1
    ) &
    WL_SWAY_PID=$!
    E2E_PIDS+=($WL_SWAY_PID)
    if ! wait_for 20 wl_sway_ready "$WL_SWAY_PID"; then
        tail -n 20 "$WL_TMP/$name.log" | cut -c1-200 >&2 || true
        fail "sway ($name) did not start"
    fi
}

# wl_start headless|nested W H [WxH[+X+Y]...]: see start_sway.
wl_start() {
    local kind=$1 outputs=("${2}x${3}") prefix=HEADLESS size w h px py x=0 y n=0 start before config
    shift 3
    outputs+=("$@")
    [ "${outputs[0]}" = 0x0 ] && outputs=()  # a compositor without an output
    ensure_test_user
    [ -z "$WL_RUNTIME" ] || fail "sway already started"
    # A short path: a socket's path may not be longer than 107 bytes.
    WL_RUNTIME=$(mktemp -d /tmp/veltrane-wl.XXXXXX)
    give_to_user "$WL_RUNTIME"
    start=$(now_ms)
    if [ "$kind" = nested ]; then
        # The outputs are windows of a sway of their own (floating, as large
        # as they are told), gone when that sway closes them.
        prefix=WL
        config="$WL_TMP/parent.config"
        {
            echo "xwayland disable"
            echo "default_floating_border none"
            echo "floating_maximum_size -1 x -1"
            echo 'for_window [app_id="wlroots"] floating enable'
        } >"$config"
        wl_run_sway parent "$config" WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1
        WL_PARENT_SOCK="$WL_RUNTIME/sway-ipc.$(id -u "$TEST_USER").$WL_SWAY_PID.sock"
    fi
    config="$WL_TMP/sway.config"
    {
        echo "xwayland disable"
        for size in "${outputs[@]}"; do
            n=$((n + 1))
            px='' py=''
            IFS='x+' read -r w h px py <<<"$size"
            [ -n "$px" ] && x=$px
            y=${py:-0}
            echo "output $prefix-$n mode ${w}x${h} position $x $y"
            x=$((x + w))
        done
    } >"$config"
    before=$(wl_sockets)
    if [ "$kind" = nested ]; then
        wl_run_sway sway "$config" WLR_BACKENDS=wayland "WLR_WL_OUTPUTS=$n" "WAYLAND_DISPLAY=$before"
    else
        wl_run_sway sway "$config" WLR_BACKENDS=headless "WLR_HEADLESS_OUTPUTS=$n"
    fi
    SWAY_PID=$WL_SWAY_PID
    export XDG_RUNTIME_DIR="$WL_RUNTIME"
    SWAYSOCK="$WL_RUNTIME/sway-ipc.$(id -u "$TEST_USER").$SWAY_PID.sock"
    export SWAYSOCK
    WAYLAND_DISPLAY=$(wl_sockets | grep -vxF "$before" | head -n 1 || true)
    [ -n "$WAYLAND_DISPLAY" ] || fail "sway made no Wayland socket"
    export WAYLAND_DISPLAY
    wait_for 10 outputs_are "$n" || fail "sway has not $n outputs"
    SWAY_START_MS=$(($(now_ms) - start))
}

# start_sway W H [WxH[+X+Y]...]: a headless sway with one output W x H (none
# for 0 0),
# and one more for each further size, placed right of the one before unless
# a place is given; named HEADLESS-1, HEADLESS-2 ... Waits until it
# answers; sets SWAY_PID and SWAY_START_MS (how long it took), exports
# WAYLAND_DISPLAY, SWAYSOCK and XDG_RUNTIME_DIR. Its log: $WL_TMP/sway.log.
start_sway() { wl_start headless "$@"; }

# start_sway_nested W H [WxH[+X+Y]...]: the same, but the outputs (WL-1,
# WL-2 ...) are windows of a second, headless sway, so that remove_output
# can take them away. Their mode has no refresh rate (0).
start_sway_nested() { wl_start nested "$@"; }

# start_weston W H: a headless weston (pixman) of the test user with one
# output W x H: a compositor with xdg-shell but no layer shell, no
# screenshots and no virtual input. Exports WAYLAND_DISPLAY and
# XDG_RUNTIME_DIR; sets WESTON_PID. Its log: $WL_TMP/weston.log.
start_weston() {
    ensure_test_user
    [ -z "$WL_RUNTIME" ] || fail "a compositor already started"
    WL_RUNTIME=$(mktemp -d /tmp/veltrane-wl.XXXXXX)
    give_to_user "$WL_RUNTIME"
    (
        unset DISPLAY WAYLAND_DISPLAY
        export XDG_RUNTIME_DIR="$WL_RUNTIME"
        exec "${WL_USER_CMD[@]}" weston --backend=headless-backend.so --use-pixman --width="$1" --height="$2" \
            --socket=veltrane-weston --idle-time=0 >"$WL_TMP/weston.log" 2>&1
    ) &
    WESTON_PID=$!
    E2E_PIDS+=($WESTON_PID)
    wait_for 20 test -S "$WL_RUNTIME/veltrane-weston" || fail "weston did not start"
    export XDG_RUNTIME_DIR="$WL_RUNTIME" WAYLAND_DISPLAY=veltrane-weston
}

# sway_cmd ARGS...: swaymsg to the script's sway.
sway_cmd() { as_user swaymsg "$@"; }

# output_names: the names of the enabled outputs, one a line.
output_names() { sway_cmd -r -t get_outputs | jq -r '.[] | select(.active) | .name'; }
outputs_are() { [ "$(output_names | wc -l)" = "$1" ]; }
output_gone() { ! output_names | grep -qxF "$1"; }

# focused_output: the name of the output that has the focus (sway's
# focus follows the pointer from one output to another).
focused_output() { sway_cmd -r -t get_outputs | jq -r '.[] | select(.focused) | .name'; }

# output_info NAME: the output as sway describes it (JSON: rect is its
# logical place and size, current_mode its pixels, scale ...).
output_info() { sway_cmd -r -t get_outputs | jq --arg n "$1" '.[] | select(.name == $n)'; }

# add_output [WxH]: a new output right of the others, 1920x1080 (headless)
# or 1280x720 (nested) unless a size is given; prints its name.
add_output() {
    local before name
    before=$(sway_cmd -r -t get_outputs | jq -r '.[].name')
    sway_cmd create_output >/dev/null || fail "sway made no output"
    for _ in $(seq 1 100); do
        name=$(sway_cmd -r -t get_outputs | jq -r '.[].name' | grep -vxF "$before" || true)
        [ -n "$name" ] && break
        sleep 0.1
    done
    [ -n "$name" ] || fail "the new output did not appear"
    if [ -n "${1:-}" ]; then
        sway_cmd output "$name" mode "$1" >/dev/null || fail "could not set $name to $1"
    fi
    echo "$name"
}

# remove_output NAME: the output unplugged. Only after start_sway_nested:
# sway 1.7 has no "output NAME unplug", and cannot disable a headless output.
remove_output() {
    [ -n "$WL_PARENT_SOCK" ] || fail "outputs can be removed only after start_sway_nested"
    SWAYSOCK=$WL_PARENT_SOCK as_user swaymsg "[title=\"^wlroots - $1\$\"] kill" >/dev/null ||
        fail "no output $1 to remove"
    wait_for 10 output_gone "$1" || fail "$1 is still there"
}

# scale_output NAME S: the output's scale (its mode stays, its logical size
# becomes mode / S).
scale_output() { sway_cmd output "$1" scale "$2" >/dev/null || fail "could not scale $1"; }

# shot_output NAME FILE.ppm: the output's pixels (its mode, not its logical
# size) as binary PPM, exact, without the pointer.
shot_output() {
    as_user grim -o "$1" - | convert png:- -strip +set comment "$2" || fail "no screenshot of $1"
}

# keys ARGS...: wtype with ARGS: keys a, keys -k Escape, keys -M shift -k
# Tab -m shift. Each call is a virtual keyboard of its own that comes and
# goes (the seat's keyboard with it), with a keymap of its own made for the
# keys it sends (the first one gets key code 1). It waits 0.2 s before the
# first key: a key pressed before a client has bound the new keyboard
# reaches it only as held down in wl_keyboard.enter, then released. A
# modifier alone (-M ctrl -m ctrl) changes the modifiers but presses no
# key: keys -k Control_L does.
keys() { as_user wtype -s 200 "$@" || fail "wtype $*"; }

# pointer_do CMD: a command to the virtual pointer (started the first
# time): move DX DY, moveto X Y W H (pixel X, Y of the W x H layout),
# press|release|click left|right|middle, wheel N; waits until sway has it.
pointer_do() {
    local answer
    if [ -z "${WL_POINTER_PROC_PID:-}" ]; then
        [ -x "$WL_POINTER_TOOL" ] || fail "no pointer tool at $WL_POINTER_TOOL"
        coproc WL_POINTER_PROC { exec "${WL_USER_CMD[@]}" "$WL_POINTER_TOOL"; }
        E2E_PIDS+=($WL_POINTER_PROC_PID)
    fi
    echo "$*" >&"${WL_POINTER_PROC[1]}" || fail "the pointer tool is gone"
    read -r -t 10 answer <&"${WL_POINTER_PROC[0]}" && [ "$answer" = ok ] || fail "the pointer did not do: $*"
}

# ------------------------------------------------------------- the saver

VELTRANE="$VELTRANE_BUILD_DIR/main/veltrane"
PROBE="$VELTRANE_BUILD_DIR/tests/e2e/x11/veltrane-x11-probe"
[ -x "$VELTRANE" ] || fail "no program at $VELTRANE"
[ -x "$PROBE" ] || fail "no probe at $PROBE"

# settings_every_monitor true|false: the test user's setting.
settings_every_monitor() {
    ensure_test_user
    mkdir -p "$WL_TMP/home/.config/veltrane"
    echo "animate-every-monitor=$1" >"$WL_TMP/home/.config/veltrane/veltrane.conf"
    give_to_user "$WL_TMP/home"
}

# start_saver [ARGS...]: the saver (/s unless told otherwise) as the test
# user, its frames counted in $WL_TMP/frames; waits until it covers
# HEADLESS-1. Sets SAVER_PID.
start_saver() {
    export VELTRANE_FRAME_COUNT_FILE="$WL_TMP/frames"
    rm -f "$VELTRANE_FRAME_COUNT_FILE"
    start_bg_user "$VELTRANE" "${@:-/s}"
    SAVER_PID=$BG_PID
    wait_for 10 saver_shows "${SAVER_OUTPUT:-HEADLESS-1}" || fail "the saver does not cover ${SAVER_OUTPUT:-HEADLESS-1}"
}
# saver_shows OUTPUT: the output's corner is no longer sway's grey.
saver_shows() {
    shot_output "$1" "$E2E_TMP/corner.ppm" &&
        [ "$(convert "$E2E_TMP/corner.ppm" -format '%[pixel:p{0,0}]' info:)" != "srgb(63,63,63)" ]
}
# frames_at_least N: the saver has counted N frames or more (it writes the
# count every 80 frames, at rest and when it closes).
frames_at_least() {
    local n
    n=$(tr -cd '0-9' <"$VELTRANE_FRAME_COUNT_FILE" 2>/dev/null) || return 1
    [ -n "$n" ] && [ "$n" -ge "$1" ]
}

# frame_of OUTPUT VAR: the phase of the engine's frame the output shows, at
# the output's size, into VAR; screenshots taken up to three times (one may
# fall between the parts of a frame). False when none shows a frame.
frame_of() {
    local n
    for n in 1 2 3; do
        shot_output "$1" "$E2E_TMP/shot.ppm"
        printf -v "$2" '%s' "$("$PROBE" frame "$E2E_TMP/shot.ppm" 2>/dev/null)" && [ -n "${!2}" ] && return 0
    done
    return 1
}

# is_black OUTPUT: every pixel of the output is black.
is_black() { shot_output "$1" "$E2E_TMP/black.ppm" && all_black "$E2E_TMP/black.ppm"; }
