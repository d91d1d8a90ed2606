#!/usr/bin/env bash
# A whole automatic training match through the real client, offline: the result line, the event
# log, the same log again from the same seed, and the match watched in a window (under Xvfb when
# there is no display) with a screenshot taken mid-match.
set -u
bin="$1"
config="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
run() {  # name, log file, extra args...
  local name="$1" log="$2"; shift 2
  if "$bin" --headless --autoplay --config "$config" --seed 7 --fixed-step 0.0333333 --frames 20000 \
      --data-dir "$work/data-$name" --events "$log" "$@" >"$work/$name.out" 2>"$work/$name.err"; then
    echo "ok   $name finishes"
  else
    echo "FAIL $name: exit $?"; sed 's/^/    /' "$work/$name.err" | tail -20; fail=1
  fi
}

run first "$work/first.jsonl"
run second "$work/second.jsonl"

python3 - "$work/first.out" "$work/first.jsonl" <<'PY' || fail=1
import json, sys
lines = [l for l in open(sys.argv[1]) if l.startswith("{")]
assert len(lines) == 1, f"one result line expected, got {len(lines)}"
result = json.loads(lines[0])
for key in ("winner", "endType", "matchSeconds", "unitsSpawned", "templeHealth"):
    assert key in result, f"result lacks {key}"
assert result["endType"] in ("Win", "Lose"), result
assert set(result["unitsSpawned"]) == {"first", "second"} and min(result["unitsSpawned"].values()) > 0, result
events = [json.loads(l) for l in open(sys.argv[2])]
names = [e["event"] for e in events]
assert all("frame" in e and "event" in e for e in events)
for needed in ("matchRegistered", "matchStarted", "wave", "unitSpawned", "unitDied", "templeHit", "matchEnded"):
    assert needed in names, f"no {needed} event"
assert names.index("matchRegistered") < names.index("matchStarted") < names.index("matchEnded") == len(names) - 1
end = events[-1]
assert end["endType"] == result["endType"] and end["winner"] == result["winner"], (end, result)
spawned = {"first": 0, "second": 0}
for e in events:
    if e["event"] == "unitSpawned":
        spawned[e["side"]] += 1
        assert e["line"] in ("Left", "Forward", "Right") and "character" in e and "unitId" in e
assert spawned == result["unitsSpawned"], (spawned, result["unitsSpawned"])
assert abs(events[-1]["matchTime"] - result["matchSeconds"]) < 1e-6
print("ok   result line and event log agree:", json.dumps(result))
PY

if cmp -s "$work/first.jsonl" "$work/second.jsonl"; then echo "ok   same seed, same event log"; else echo "FAIL same seed gave different logs"; fail=1; fi

# A configuration naming a character that does not exist stops the run at load, saying where.
python3 - "$config" "$work/broken.json" <<'PY'
import json, sys
config = json.load(open(sys.argv[1]))
config["defaultModeWaves"] = config["defaultModeWaves"][:1] + [987654]
json.dump(config, open(sys.argv[2], "w"))
PY
if timeout 60 "$bin" --headless --autoplay --config "$work/broken.json" --fixed-step 0.0333333 --data-dir "$work/data-broken" \
    >"$work/broken.out" 2>"$work/broken.err"; then
  echo "FAIL a broken configuration still played"; fail=1
elif grep -q "defaultModeWaves\[1\]: no character with id 987654" "$work/broken.err"; then
  echo "ok   a broken configuration is refused with its path"
else
  echo "FAIL broken configuration:"; sed 's/^/    /' "$work/broken.err" | tail -5; fail=1
fi

# Watched in a window: stop mid-match (frame 1500 is 50 s of battle after the countdown) and keep the picture.
watch=( "$bin" --watch --config "$config" --seed 7 --fixed-step 0.0333333 --frames 1500 --data-dir "$work/data-watch" --screenshot "$work/watch.png" )
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then watch=( xvfb-run -a -s "-screen 0 1280x720x24" "${watch[@]}" ); fi
if "${watch[@]}" >"$work/watch.out" 2>&1 && [ "$(stat -c %s "$work/watch.png" 2>/dev/null || echo 0)" -gt 20000 ]; then
  echo "ok   watched match leaves a screenshot"
else
  echo "FAIL watch"; tail -20 "$work/watch.out" | sed 's/^/    /'; fail=1
fi
exit $fail
