#!/usr/bin/env bash
# The journeys under tests/journeys, each a lanefall script run headless against a fresh
# lanefall-api on SQLite; a journey passes when its script runs to its last step (exit 0). When the
# journey also plays a match, its event log must show the match registered and ended. The runs are
# paced in real time (no fixed step): the server answers in wall time, and the scripts' waits are in
# game time, which then never runs ahead of it.
set -u
bindir="$1"
here="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
api_pid=""
cleanup() {
  [ -n "$api_pid" ] && kill -TERM "$api_pid" 2>/dev/null && wait "$api_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
for journey in "$here"/tests/journeys/*.txt; do
  name="$(basename "$journey" .txt)"
  "$bindir/lanefall-api" --port 0 --data-dir "$work/$name/api" --config "$here/server/config" >"$work/$name.api" 2>&1 &
  api_pid=$!
  port=""
  for _ in $(seq 1 300); do
    port="$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/$name.api" | head -1)"
    [ -n "$port" ] && break
    kill -0 "$api_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$port" ]; then echo "FAIL $name: lanefall-api did not start"; cat "$work/$name.api"; fail=1; continue; fi
  if LANEFALL_API_ENDPOINT_URL="http://127.0.0.1:$port/api" LANEFALL_CONNECTIVITY_CHECK_URL="http://127.0.0.1:$port/generate_204" \
     "$bindir/lanefall" --headless --data-dir "$work/$name/client" --script "$journey" \
       --events "$work/$name.jsonl" >"$work/$name.out" 2>&1; then
    echo "ok   $name"
  else
    echo "FAIL $name"; sed 's/^/    /' "$work/$name.out" | grep -v '^    \[info\]' | tail -10; fail=1
  fi
  if grep -q '"matchRegistered"' "$work/$name.jsonl" 2>/dev/null && ! grep -q '"matchEnded"' "$work/$name.jsonl"; then
    echo "FAIL $name: its match was registered and never ended"; fail=1
  fi
  kill -TERM "$api_pid" 2>/dev/null; wait "$api_pid" 2>/dev/null; api_pid=""
done
exit $fail
