#!/usr/bin/env bash
# tools/dev.sh run without a display, end to end on built programs: it starts lanefall-api on the
# configured endpoint's port with a fresh data folder, plays one automatic match headless, prints
# the result line and stops the server it started; a server already answering is used and left
# running.
set -u
bindir="$1"
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
own_pid=""
cleanup() {
  [ -n "$own_pid" ] && kill -TERM "$own_pid" 2>/dev/null && wait "$own_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
base="http://127.0.0.1:$port"
rooms_port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
rooms="http://127.0.0.1:$rooms_port"
dev() {  # output file
  env -u DISPLAY -u WAYLAND_DISPLAY LANEFALL_DEV_BIN="$bindir" LANEFALL_RUN_DATA="$work/run-data" \
    LANEFALL_API_ENDPOINT_URL="$base/api" LANEFALL_ROOM_SERVER_URL="ws://127.0.0.1:$rooms_port" "$here/tools/dev.sh" run >"$1" 2>&1
}

if dev "$work/run.out"; then echo "ok   dev.sh run exits 0"; else echo "FAIL dev.sh run: exit $?"; sed 's/^/    /' "$work/run.out" | tail -20; fail=1; fi
grep -q "starting lanefall-api on port $port" "$work/run.out" || { echo "FAIL the server is started on the configured port"; fail=1; }
grep -q '^{"winner":.*"endType":"\(Win\|Lose\)"' "$work/run.out" || { echo "FAIL no result line"; sed 's/^/    /' "$work/run.out" | tail -5; fail=1; }
[ -f "$work/run-data/api/lanefall.db" ] || ls "$work/run-data/api" | grep -q '\.db\|sqlite' || { echo "FAIL no SQLite file in the fresh data folder"; fail=1; }
if curl -fsS -m 2 "$base/health" >/dev/null 2>&1; then echo "FAIL the server dev.sh started still runs"; fail=1; else echo "ok   the server it started is stopped"; fi
# The room server is started on the client's room address too (when Node and its packages are
# there), answers while the game runs and is stopped with the API server.
if command -v node >/dev/null && [ -d "$here/server/rooms/node_modules/socket.io" ]; then
  if grep -q "starting the room server on port $rooms_port" "$work/run.out" && grep -q "the room server answers at ws://127.0.0.1:$rooms_port" "$work/run.out" &&
     ! curl -fsS -m 2 "$rooms/health" >/dev/null 2>&1; then
    echo "ok   the room server is started on the client's address and stopped after"
  else
    echo "FAIL the room server"; grep -i "room" "$work/run.out" | sed 's/^/    /'; fail=1
  fi
fi

# A server that answers already is used, not replaced, and outlives the run.
mkdir -p "$work/own"
"$bindir/lanefall-api" --port "$port" --data-dir "$work/own" --config "$here/server/config" >"$work/own.out" 2>&1 &
own_pid=$!
for _ in $(seq 150); do curl -fsS -m 2 "$base/health" >/dev/null 2>&1 && break; sleep 0.1; done
if dev "$work/again.out" && grep -q "answers at $base already" "$work/again.out" && curl -fsS -m 2 "$base/health" >/dev/null 2>&1; then
  echo "ok   a running server is used and left running"
else
  echo "FAIL with a running server"; sed 's/^/    /' "$work/again.out" | tail -10; fail=1
fi
exit $fail
