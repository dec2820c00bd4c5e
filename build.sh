#!/usr/bin/env bash
# One entry point for players and developers on Debian 12:
#   ./build.sh play      install what is missing, build the desktop game, start it
#   ./build.sh build     the same build as play, without starting the game
#   ./build.sh test      install what is missing, build everything, run every test
#   ./build.sh sanitize  the tests again, built with AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  nlohmann-json3-dev libssl-dev openssl libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

configure_and_build() {  # build_dir, extra cmake flags...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
}

build_play() {
  install_missing
  # The desktop form: on-screen gamepad cursor, exit button, key hints, hover highlights.
  configure_and_build build-play -DCMAKE_BUILD_TYPE=Release -DMobile_build=OFF -DBURROW_TESTS=OFF
}

case "${1:-}" in
  play)
    build_play
    shift
    exec ./build-play/CODE/burrow "$@"
    ;;
  build)
    build_play
    ;;
  test)
    install_missing
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  sanitize)
    install_missing
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DBURROW_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-asan --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: ./build.sh play | build | test | sanitize" >&2
    exit 2
    ;;
esac
