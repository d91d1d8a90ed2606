#!/usr/bin/env bash
# The project's one entry point for people and CI.
#   tools/dev.sh run [lanefall options]   set up, build into build/, start the game
#   tools/dev.sh test                     set up, build (plain and with ASan+UBSan), run every test
#   tools/dev.sh setup                    only install what is missing and build
# The set-up installs missing Debian packages (apt-get, as root or through sudo) and is quick when
# nothing is missing.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(
  build-essential cmake ninja-build pkg-config lld
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev
  libboost-dev libboost-system-dev libsoci-dev libsqlite3-dev libpq-dev libjwt-dev libargon2-dev libicu-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth python3
  # The API tests and the load benchmark start their own throwaway PostgreSQL cluster and nginx.
  postgresql postgresql-client nginx-light
)
# Packages whose installation would start a system-wide service; the project never uses those.
no_service_packages=(postgresql nginx-light)

say() { printf '==> %s\n' "$*"; }

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  say "installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  # Debian starts nginx on port 80 and a PostgreSQL cluster on 5432 when it installs them: a busy
  # port 80 would fail the installation, and neither service is wanted. The standard policy hook
  # (invoke-rc.d's policy-rc.d) keeps them stopped while we install, unless one is already there.
  local policy=/usr/sbin/policy-rc.d own_policy=0 p
  if [ ! -e "$policy" ]; then
    for p in "${missing[@]}"; do
      if [[ " ${no_service_packages[*]} " == *" $p "* ]]; then own_policy=1; fi
    done
  fi
  if [ $own_policy -eq 1 ]; then
    printf '#!/bin/sh\n# Written by the Lanefall set-up for one apt-get run: no service starts.\nexit 101\n' |
      "${sudo[@]}" tee "$policy" > /dev/null
    "${sudo[@]}" chmod 755 "$policy"
    trap "${sudo[*]} rm -f $policy" EXIT
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  if [ $own_policy -eq 1 ]; then
    "${sudo[@]}" rm -f "$policy"
    trap - EXIT
  fi
}

configure() {  # dir, extra cmake args...
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  fi
}

build_main() {
  configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  say "building build/"
  ninja -C build
}

has_display() { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }

cmd="${1:-run}"
[ $# -gt 0 ] && shift
case "$cmd" in
  setup)
    install_packages
    build_main
    ;;
  run)
    install_packages
    build_main
    if [ $# -gt 0 ]; then
      exec build/bin/lanefall "$@"
    elif has_display; then
      say "starting lanefall in a window"
      exec build/bin/lanefall
    else
      say "no display: running lanefall headless for 300 frames"
      exec build/bin/lanefall --headless --frames 300 --fixed-step 0.0333333 --data-dir build/run-data
    fi
    ;;
  test)
    install_packages
    build_main
    # -O1 with line tables only: sanitizer builds stay quick to compile and their reports readable.
    configure build/asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DLANEFALL_SANITIZE=ON -DLANEFALL_BENCHMARKS=OFF
    say "building build/asan (AddressSanitizer + UndefinedBehaviorSanitizer)"
    ninja -C build/asan
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LANEFALL_LOG_LEVEL=warning
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    status=0
    say "tests (plain build)"
    ctest --test-dir build --output-on-failure -j "$(nproc)" || status=1
    say "tests (sanitizers)"
    ctest --test-dir build/asan --output-on-failure -j "$(nproc)" || status=1
    exit $status
    ;;
  *)
    echo "usage: tools/dev.sh run|test|setup [lanefall options]" >&2
    exit 2
    ;;
esac
