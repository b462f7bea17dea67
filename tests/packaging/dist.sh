# shellcheck shell=bash
# Sourced by the release-file tests: the version from the build's
# package.env and the release file named by $1 in dist/. Without it the test
# is skipped (scripts/package.sh makes it; scripts/test.sh runs that first),
# except under CI, where it must be there.
# shellcheck source=/dev/null
. "$VELTRANE_BUILD_DIR/package.env"
VERSION=$VELTRANE_VERSION
DIST=$VELTRANE_SOURCE_DIR/dist
release_file() {
    local path=$DIST/$1
    if [ ! -f "$path" ]; then
        [ -n "${CI:-}" ] && fail "$path is missing: scripts/package.sh makes it"
        echo "skipped: $path is missing (bash scripts/package.sh makes it)" >&2
        exit 77
    fi
    echo "$path"
}
