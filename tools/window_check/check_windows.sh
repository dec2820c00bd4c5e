#!/usr/bin/env bash
# Runs window_check on fresh Xvfb screens of common sizes, each bare (no window manager, as
# screenshot runs have it) and with openbox: the game's window must fit the screen and show
# the whole view in every mode.
#   tools/window_check/check_windows.sh [BUILD_DIR [OUT_DIR]]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
out=${2:-$(mktemp -d)}
check="$build/tools/window_check/window_check"
[ -x "$check" ] || { echo "check_windows: no $check (is libx11-dev installed?)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "check_windows: Xvfb is not installed" >&2; exit 1; }
command -v openbox >/dev/null || { echo "check_windows: openbox is not installed" >&2; exit 1; }

server=""
manager=""
stop() {
  [ -n "$manager" ] && kill "$manager" 2>/dev/null && wait "$manager" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  manager=""
  server=""
}
trap stop EXIT

failed=0
for size in 1920x1080 1366x768 1280x720 800x600; do
  for wm in bare openbox; do
    # Xvfb picks a free display itself and names it on the pipe.
    display_file=$(mktemp)
    Xvfb -displayfd 1 -screen 0 "${size}x24" -nolisten tcp >"$display_file" 2>/dev/null &
    server=$!
    for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
    export DISPLAY=":$(head -n1 "$display_file")"
    rm -f "$display_file"
    if [ "$wm" = openbox ]; then
      openbox >/dev/null 2>&1 &
      manager=$!
      sleep 1
    fi
    echo "== $size, $wm ($DISPLAY)"
    log="$out/${size}_$wm.log"
    mkdir -p "$out"
    status=0
    SDL_AUDIODRIVER=dummy "$check" "$out/${size}_$wm" >"$log" 2>&1 || status=$?
    grep -E '^(SCENES/|  FAIL|window_check)' "$log" || true
    [ "$status" -eq 0 ] || { failed=1; echo "(exit $status; the whole output is in $log)"; }
    stop
  done
done
echo "pictures in $out"
[ "$failed" -eq 0 ] && echo "check_windows: every screen good" || echo "check_windows: FAILED"
exit "$failed"
