#!/usr/bin/env bash
# The preview's painting code, run by a test program against windows of its
# own in Xvfb (Wine shows nobody what one process draws into another's
# window, so the pixels are read back in-process).
# Usage: preview_paint.sh PREVIEW_PAINT_TESTS_EXE
source "$VELTRANE_SOURCE_DIR/tests/e2e/lib.sh"
start_xvfb 1024 768
wine_run "$1"
