#!/bin/sh
# Times the level solver over every level in SCENES/: each level is proven
# winnable within its "hard" budget by a full breadth-first search, and the
# total time is printed on the last line.
#   tools/bench/solver_all.sh [BUILD_DIR]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$here/build-rules"}
cmake --build "$build" --target burrow_solver >/dev/null
exec "$build/tools/solver/burrow_solver" --check --dir "$here"
