#!/usr/bin/env bash
# The project's one entry point for people and CI.
#   tools/dev.sh run [lanefall options]   set up, build into build/, start lanefall-api and the room
#                                         server (each unless one answers already) and the game against
#                                         them; without a display one automatic training match headless,
#                                         with its result line
#   tools/dev.sh test                     set up, build (plain and with ASan+UBSan), run every test, then
#                                         build the fuzz targets (clang) and run each over its corpus
#   tools/dev.sh setup                    only install what is missing and build
# The set-up installs missing Debian packages (apt-get, as root or through sudo) and is quick when
# nothing is missing.
# For `run`: LANEFALL_API_ENDPOINT_URL overrides the client's apiEndpointUrl (resources/Data/Settings.json)
# and so the port the server is started on, LANEFALL_ROOM_SERVER_URL the room server's address (ws://HOST:PORT); LANEFALL_RUN_DATA is the server's and the client's data folder
# (default build/run-data); LANEFALL_DEV_BIN names a folder of already built programs (no set-up, no build).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"

packages=(
  build-essential cmake ninja-build pkg-config lld
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev
  libboost-dev libboost-system-dev libsoci-dev libsqlite3-dev libpq-dev libjwt-dev libargon2-dev libicu-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth python3 curl
  # The API tests and the load benchmark start their own throwaway PostgreSQL cluster and nginx.
  postgresql postgresql-client nginx-light
  # The room server (server/rooms) and its tests, which start their own throwaway redis-server.
  nodejs npm redis-server
  # Desktop notifications over D-Bus; their tests run a python-dbus notification service on a private bus.
  libdbus-1-dev dbus-daemon python3-dbus python3-gi
  # The room client's tests also run against python-socketio, an independent server implementation.
  python3-socketio python3-aiohttp
  # The fuzz targets (fuzz/, tools/fuzz.sh): clang with libFuzzer, which Debian 12's clang (14) only
  # recommends.
  clang libclang-rt-14-dev
)
# Packages whose installation would start a system-wide service; the project never uses those.
no_service_packages=(postgresql nginx-light redis-server)

say() { printf '==> %s\n' "$*"; }

# A package that only brings a command already on the PATH is not needed: a Node.js from another
# source (NodeSource's nodejs bundles npm and conflicts with Debian's npm) serves as well.
provided_by_path() {
  case "$1" in
    nodejs) command -v node >/dev/null 2>&1 ;;
    npm) command -v npm >/dev/null 2>&1 ;;
    *) return 1 ;;
  esac
}

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    provided_by_path "$p" && continue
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

# The room server's npm packages, exactly as the lock file pins them, when missing or older than it.
install_room_server() {
  if [ ! -d server/rooms/node_modules ] || [ server/rooms/package-lock.json -nt server/rooms/node_modules ]; then
    say "installing the room server's npm packages"
    npm ci --prefix server/rooms --no-audit --no-fund >/dev/null
    touch server/rooms/node_modules
  fi
}

configure() {  # dir, extra cmake args...
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  fi
}

build_main() {
  install_room_server
  configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
  say "building build/"
  ninja -C build
}

# The API server the client talks to: the one answering on the configured endpoint already, or
# lanefall-api started here on that endpoint's port (SQLite in $run_data/api), stopped again when
# this script exits, however it exits.
run_data="${LANEFALL_RUN_DATA:-build/run-data}"
api_pid=""
rooms_pid=""
stop_api_server() {
  if [ -n "$api_pid" ] && kill -0 "$api_pid" 2>/dev/null; then
    say "stopping lanefall-api (pid $api_pid)"
    kill -TERM "$api_pid" 2>/dev/null || true
    wait "$api_pid" 2>/dev/null || true
  fi
  api_pid=""
  if [ -n "$rooms_pid" ] && kill -0 "$rooms_pid" 2>/dev/null; then
    say "stopping the room server (pid $rooms_pid)"
    kill -TERM "$rooms_pid" 2>/dev/null || true
    wait "$rooms_pid" 2>/dev/null || true
  fi
  rooms_pid=""
}
run_api_server() {  # bin folder
  local endpoint
  endpoint="${LANEFALL_API_ENDPOINT_URL:-$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["apiEndpointUrl"])' resources/Data/Settings.json)}"
  if [[ ! "$endpoint" =~ ^http://([^/:]+):([0-9]+)(/.*)?$ ]]; then
    echo "dev.sh: the API endpoint '$endpoint' is not http://HOST:PORT/PATH" >&2; exit 2
  fi
  local host="${BASH_REMATCH[1]}" port="${BASH_REMATCH[2]}" base="http://${BASH_REMATCH[1]}:${BASH_REMATCH[2]}"
  # The client's settings follow the server actually answering (its probe included: a probe of
  # another address would report the network lost).
  export LANEFALL_API_ENDPOINT_URL="$endpoint" LANEFALL_CONNECTIVITY_CHECK_URL="$base/generate_204"
  if curl -fsS -m 2 "$base/health" >/dev/null 2>&1; then
    say "an API server answers at $base already: using it"
    return 0
  fi
  if [ "$host" != "127.0.0.1" ] && [ "$host" != "localhost" ]; then
    echo "dev.sh: no API server answers at $base, and one is started only on this machine (127.0.0.1)" >&2; exit 1
  fi
  mkdir -p "$run_data/api" "$run_data/client"
  say "starting lanefall-api on port $port (data in $run_data/api)"
  "$1/lanefall-api" --port "$port" --data-dir "$run_data/api" >"$run_data/api/stdout.log" 2>"$run_data/api/stderr.log" &
  api_pid=$!
  trap stop_api_server EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  local tries=0
  until curl -fsS -m 2 "$base/health" >/dev/null 2>&1; do
    if ! kill -0 "$api_pid" 2>/dev/null; then
      api_pid=""
      echo "dev.sh: lanefall-api did not start (is port $port taken by something else?):" >&2
      sed 's/^/    /' "$run_data/api/stderr.log" >&2
      exit 1
    fi
    tries=$((tries + 1))
    if [ $tries -ge 150 ]; then
      echo "dev.sh: lanefall-api did not answer $base/health within 15 s" >&2; exit 1
    fi
    sleep 0.1
  done
  say "lanefall-api answers at $base"
}

# The room server the client's online mode connects to: the one answering at the client's address
# (LANEFALL_ROOM_SERVER_URL, else Data/ServerData's chosen entry) already, or server/rooms started
# here on that port, stopped with lanefall-api. Without Node or its packages the game still runs,
# only the online search finds nobody.
run_room_server() {
  local address
  address="${LANEFALL_ROOM_SERVER_URL:-$(python3 -c '
import json, sys
d = json.load(open(sys.argv[1]))
e = next(s for s in d["servers"] if s["type"] == d["serverType"])
print("%s:%d" % (e["host"], e["port"]))' resources/Data/ServerData.json)}"
  if [[ ! "$address" =~ ^(wss?|https?)://([^/:]+):([0-9]+)$ ]]; then
    echo "dev.sh: the room server address '$address' is not ws://HOST:PORT" >&2; exit 2
  fi
  local host="${BASH_REMATCH[2]}" port="${BASH_REMATCH[3]}" health="http://${BASH_REMATCH[2]}:${BASH_REMATCH[3]}/health"
  export LANEFALL_ROOM_SERVER_URL="$address"
  if curl -fsS -m 2 "$health" >/dev/null 2>&1; then
    say "a room server answers at $address already: using it"
    return 0
  fi
  if [ "$host" != "127.0.0.1" ] && [ "$host" != "localhost" ]; then
    say "no room server answers at $address, and one is started only on this machine: online matches will find nobody"
    return 0
  fi
  if ! command -v node >/dev/null || [ ! -d server/rooms/node_modules/socket.io ]; then
    say "no room server: Node or server/rooms' packages are missing (tools/dev.sh setup): online matches will find nobody"
    return 0
  fi
  mkdir -p "$run_data/rooms"
  say "starting the room server on port $port"
  node server/rooms/src/main.js --port "$port" >"$run_data/rooms/stdout.log" 2>"$run_data/rooms/stderr.log" &
  rooms_pid=$!
  trap stop_api_server EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  local tries=0
  until curl -fsS -m 2 "$health" >/dev/null 2>&1; do
    if ! kill -0 "$rooms_pid" 2>/dev/null; then
      rooms_pid=""
      say "the room server did not start (is port $port taken?): online matches will find nobody"
      sed 's/^/    /' "$run_data/rooms/stderr.log" >&2
      return 0
    fi
    tries=$((tries + 1))
    if [ $tries -ge 150 ]; then
      say "the room server did not answer $health within 15 s: online matches will find nobody"
      return 0
    fi
    sleep 0.1
  done
  say "the room server answers at $address"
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
    bin="${LANEFALL_DEV_BIN:-}"
    if [ -z "$bin" ]; then
      install_packages
      build_main
      bin=build/bin
    fi
    run_api_server "$bin"
    run_room_server
    status=0
    if [ $# -gt 0 ]; then
      "$bin/lanefall" --data-dir "$run_data/client" "$@" || status=$?
    elif has_display; then
      say "starting lanefall in a window"
      "$bin/lanefall" --data-dir "$run_data/client" || status=$?
    else
      say "no display: one automatic training match, headless, signed in with this desktop's game-services account"
      "$bin/lanefall" --headless --training --autoplay --fixed-step 0.0333333 \
        --data-dir "$run_data/client" || status=$?
    fi
    exit $status
    ;;
  test)
    install_packages
    build_main
    # -O1 with line tables only: sanitizer builds stay quick to compile and their reports readable.
    # The sprites and sounds are the plain build's: the generator is a build tool, not code under test.
    configure build/asan -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DLANEFALL_SANITIZE=ON -DLANEFALL_BENCHMARKS=OFF \
      "-DLANEFALL_GENERATED_FROM=$PWD/build/generated/resources"
    say "building build/asan (AddressSanitizer + UndefinedBehaviorSanitizer)"
    ninja -C build/asan
    export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LANEFALL_LOG_LEVEL=warning
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    status=0
    say "tests (plain build)"
    ctest --test-dir build --output-on-failure -j "$(nproc)" || status=1
    say "tests (sanitizers)"
    ctest --test-dir build/asan --output-on-failure -j "$(nproc)" || status=1
    # Only the code the decoders need, with clang: the same configuration as tools/fuzz.sh.
    configure build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" \
      -DLANEFALL_FUZZ=ON
    say "building build/fuzz (libFuzzer targets, clang)"
    ninja -C build/fuzz
    say "fuzz targets (each over its corpus, then a short run)"
    ctest --test-dir build/fuzz --output-on-failure -j "$(nproc)" || status=1
    exit $status
    ;;
  *)
    echo "usage: tools/dev.sh run|test|setup [lanefall options]" >&2
    exit 2
    ;;
esac
