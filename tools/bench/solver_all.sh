#!/bin/sh
# Times the level solver. Two runs, each ending on a line with the levels, the
# wall time, the positions searched, positions a second and the peak memory:
#   1. `--check` over every level in SCENES/ (shortest wins, move sets, dead
#      pieces, stored solutions), as CI runs it;
#   2. the plain search (no dead-piece analysis) over world 1's first layouts,
#      kept in tests/solver/world1_first_layouts as a fixed set to compare
#      solver versions on;
#   3. the plain search over the ring layouts of tests/solver/ferry_layouts, where
#      rings must travel (islands, channels, three rings; two, three and eight
#      rabbits), one line each; the eight-rabbit ones are capped at MAX_STATES
#      positions (default 20,000,000) and show the move they reached.
#   tools/bench/solver_all.sh [BUILD_DIR]   (a release build is best: build-play is one)
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$here/build-play"}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBURROW_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target burrow_solver >/dev/null
solver="$build/tools/solver/burrow_solver"
echo "== --check over SCENES/"
"$solver" --check --dir "$here" | tail -n 1
echo "== plain search over world 1's first layouts"
"$solver" --no-dead-pieces "$here"/tests/solver/world1_first_layouts/level_*.json | tail -n 1
echo "== ring layouts where the rings must travel (tests/solver/ferry_layouts)"
"$solver" --no-dead-pieces --max-states "${MAX_STATES:-20000000}" "$here"/tests/solver/ferry_layouts/*.json | sed 's/  stored .*//'
