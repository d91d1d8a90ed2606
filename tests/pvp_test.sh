#!/usr/bin/env bash
# Online matches end to end: a real lanefall-api (SQLite, loopback) and a real room server, and
# headless automatic players (lanefall --autoplay --pvp) paced in real time.
#   1. Two players play a whole match: both end, agree on the winner, spawned the same units under
#      the same ids in the same order, and the API server holds that one match with both reports.
#   2. One of two players is killed mid-match: the other, once the server's grace window for the
#      lost seat is over, wins the match.
# The match is shortened (pvpModeMatchTime 45 s) so the test takes about two minutes. Every wait is
# for a line in a log or a process's exit, under a generous deadline. Exit 77: Node or the room
# server's packages are missing (skipped).
set -u
bindir="$1"
here="$(cd "$(dirname "$0")/.." && pwd)"
rooms="$here/server/rooms"
for tool in node jq sqlite3; do command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }; done
[ -d "$rooms/node_modules/socket.io" ] || { echo "skipped: server/rooms/node_modules is missing (npm ci)"; exit 77; }
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL $*"; for f in "$work"/*.out "$work"/*.err; do [ -f "$f" ] && { echo "--- $f"; grep -v '^\[info\]' "$f" | tail -15; }; done; exit 1; }

# wait_for FILE PATTERN SECONDS [PID]: until the pattern is in the file (false at the deadline, or
# when PID has exited without writing it).
wait_for() {
  local deadline=$((SECONDS + $3))
  while [ $SECONDS -lt $deadline ]; do
    grep -q "$2" "$1" 2>/dev/null && return 0
    if [ -n "${4:-}" ] && ! kill -0 "$4" 2>/dev/null; then grep -q "$2" "$1" 2>/dev/null; return; fi
    sleep 0.2
  done
  return 1
}
# wait_exit PID SECONDS: its exit code, or 124 at the deadline.
wait_exit() {
  local deadline=$((SECONDS + $2))
  while kill -0 "$1" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && return 124
    sleep 0.2
  done
  wait "$1"
}

mkdir -p "$work/config"
cp "$here/server/config/server.json" "$work/config/"
sed 's/"pvpModeMatchTime": *[0-9]*/"pvpModeMatchTime": 45/' "$here/server/config/game.json" >"$work/config/game.json"
"$bindir/lanefall-api" --port 0 --data-dir "$work/api" --config "$work/config" >"$work/api.out" 2>&1 &
api=$!; pids+=("$api")
wait_for "$work/api.out" 'listening on 127\.0\.0\.1:' 60 "$api" || fail "lanefall-api did not start"
api_port="$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/api.out" | head -1)"
node "$rooms/src/main.js" --port 0 --grace-seconds 4 >"$work/rooms.out" 2>"$work/rooms.err" &
room=$!; pids+=("$room")
wait_for "$work/rooms.out" 'listening on 127\.0\.0\.1:' 60 "$room" || fail "the room server did not start"
room_port="$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/rooms.out" | head -1)"

export LANEFALL_API_ENDPOINT_URL="http://127.0.0.1:$api_port/api"
export LANEFALL_CONNECTIVITY_CHECK_URL="http://127.0.0.1:$api_port/generate_204"
export LANEFALL_ROOM_SERVER_URL="ws://127.0.0.1:$room_port"
export LANEFALL_PASSWORD="pvp-secret-1"
# The players' own notes (the opponent reconnecting) are information lines.
export LANEFALL_LOG_LEVEL=info
# player NAME: an automatic online player in the background; its pid in $player.
player() {
  "$bindir/lanefall" --headless --autoplay --pvp --email "$1@example.com" --data-dir "$work/$1" --events "$work/$1.jsonl" \
    >"$work/$1.out" 2>"$work/$1.err" &
  player=$!; pids+=("$player")
}
summary() { tail -1 "$work/$1.out"; }
units() { jq -c 'select(.event == "unitSpawned") | [.id, .side, .character, .line]' "$work/$1.jsonl"; }

# --- 1. a whole match
player ann; a=$!
player bob; b=$!
wait_exit "$a" 300; ra=$?
wait_exit "$b" 120; rb=$?
[ "$ra" = 0 ] && [ "$rb" = 0 ] || fail "whole match: the players ended with $ra and $rb"
for p in ann bob; do
  summary "$p" | jq -e '.endType == "Win" or .endType == "Lose"' >/dev/null || fail "whole match: $p's result is $(summary "$p")"
done
[ "$(summary ann | jq -r .winner)" = "$(summary bob | jq -r .winner)" ] || fail "whole match: the winners differ: $(summary ann) / $(summary bob)"
match_a="$(jq -r 'select(.event == "matchRegistered") | .matchId' "$work/ann.jsonl")"
match_b="$(jq -r 'select(.event == "matchRegistered") | .matchId' "$work/bob.jsonl")"
[ -n "$match_a" ] && [ "$match_a" = "$match_b" ] || fail "whole match: match ids '$match_a' and '$match_b'"
units ann >"$work/ann.units"; units bob >"$work/bob.units"
count="$(wc -l <"$work/ann.units")"; [ "$(wc -l <"$work/bob.units")" -lt "$count" ] && count="$(wc -l <"$work/bob.units")"
[ "$count" -ge 6 ] || fail "whole match: only $count units spawned"
# A unit announced in the last moments may reach only the device whose match is still running.
cmp -s <(head -n "$count" "$work/ann.units") <(head -n "$count" "$work/bob.units") || {
  diff <(head -n "$count" "$work/ann.units") <(head -n "$count" "$work/bob.units") | head; fail "whole match: the units differ"; }
db="$(find "$work/api" -name '*.db' -o -name '*.sqlite' | head -1)"
[ -n "$db" ] || fail "no SQLite database under the API server's data folder"
matches="$(sqlite3 "$db" "SELECT count(*) FROM matches WHERE match_type = 'Pvp'")"
reports="$(sqlite3 "$db" "SELECT count(*) FROM match_players WHERE match_id = $match_a AND reported_at IS NOT NULL")"
[ "$matches" = 1 ] && [ "$reports" = 2 ] || fail "whole match: the API server holds $matches online matches, $reports reports of match $match_a"
echo "ok   whole match ($count units alike, winner $(summary ann | jq -r .winner))"

# --- 2. one player is killed mid-match
player cid; c=$!
player dan; d=$!
wait_for "$work/cid.jsonl" '"matchStarted"' 180 "$c" || fail "killed player: cid's match did not start"
wait_for "$work/dan.jsonl" '"matchStarted"' 60 "$d" || fail "killed player: dan's match did not start"
kill -KILL "$c"
wait_exit "$d" 120; rd=$?
[ "$rd" = 0 ] || fail "killed player: the one who stayed ended with $rd"
dan_id="$(jq -r 'select(.event == "matchRegistered") | .players[]' "$work/dan.jsonl" | head -2 | tr '\n' ' ')"
summary dan | jq -e '.endType == "Win"' >/dev/null || fail "killed player: the one who stayed got $(summary dan) (players $dan_id)"
grep -q "the opponent's connection dropped" "$work/dan.err" || fail "killed player: the one who stayed never saw the opponent reconnecting"
echo "ok   killed player (the one who stayed won after the grace window)"
