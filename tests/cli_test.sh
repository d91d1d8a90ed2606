#!/usr/bin/env bash
# The lanefall command line, run as a user would: exit codes, a headless boot, and a screenshot
# through the SDL renderer without a display.
set -u
bin="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
check() {  # name, expected exit code, command...
  local name="$1" want="$2"; shift 2
  "$@" >"$work/out" 2>&1
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL $name: exit $got, expected $want"; sed 's/^/    /' "$work/out"; fail=1
  else
    echo "ok   $name"
  fi
}

check "help" 0 "$bin" --help
grep -q -- "--fixed-step" "$work/out" || { echo "FAIL help lists the options"; fail=1; }
check "unknown option" 2 "$bin" --no-such-option
grep -q "usage: lanefall" "$work/out" || { echo "FAIL unknown option prints the usage"; fail=1; }
check "bad frame count" 2 "$bin" --frames lots
check "missing value" 2 "$bin" --seed
check "missing config file" 1 "$bin" --headless --frames 1 --config "$work/none.json" --data-dir "$work/data"
check "bad language" 2 "$bin" --language de
grep -q -- "--language wants en or ru, not 'de'" "$work/out" || { echo "FAIL bad language is named"; fail=1; }
check "russian texts" 0 env LANEFALL_LOG_LEVEL=info "$bin" --headless --frames 1 --language ru --data-dir "$work/data"
grep -q "the texts are in Russian" "$work/out" || { echo "FAIL --language ru reaches the localization manager"; fail=1; }
check "headless boot, 300 frames" 0 "$bin" --headless --frames 300 --fixed-step 0.0333333 --data-dir "$work/data"
check "bad resources" 1 env LANEFALL_RESOURCES="$work/empty" "$bin" --headless --frames 1 --data-dir "$work/data"
check "screenshot without a display" 0 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
  "$bin" --frames 5 --fixed-step 0.0333333 --screenshot "$work/shot.png" --data-dir "$work/data"
if [ -s "$work/shot.png" ] && head -c 8 "$work/shot.png" | od -An -tx1 | grep -q "89 50 4e 47"; then
  echo "ok   screenshot is a PNG"
else
  echo "FAIL screenshot is a PNG"; fail=1
fi

# UI scripts: a bad line stops the run before the game starts (exit 2, naming the line); a failing
# step exits 1 with its line and what was found; a script that runs to its end exits 0.
config="$(cd "$(dirname "$0")/.." && pwd)/server/config/game.json"
printf '# waits\nwait 1\ntapp SignInPopup/Button_Login\n' > "$work/bad.script"
check "script that does not parse" 2 "$bin" --headless --fixed-step 0.0333333 --data-dir "$work/data" --script "$work/bad.script"
grep -q "^script:3: unknown command 'tapp'" "$work/out" || { echo "FAIL the bad script line is named"; fail=1; }
printf 'wait 0.5\n\ntap NoSuchPopup/Button_Login\n' > "$work/failing.script"
check "script step that fails" 1 "$bin" --config "$config" --headless --fixed-step 0.0333333 --data-dir "$work/data" --script "$work/failing.script"
grep -q "^script:3: NoSuchPopup/Button_Login not found: no screen NoSuchPopup is shown" "$work/out" || { echo "FAIL the failing step is named"; fail=1; }
printf 'wait 1\n' > "$work/wait.script"
check "script that waits" 0 "$bin" --headless --fixed-step 0.0333333 --data-dir "$work/data" --script "$work/wait.script"
check "missing script" 1 "$bin" --headless --data-dir "$work/data" --script "$work/none.script"
check "events without a match" 0 "$bin" --headless --frames 3 --data-dir "$work/data" --events "$work/none.jsonl"
[ -f "$work/none.jsonl" ] && [ ! -s "$work/none.jsonl" ] || { echo "FAIL --events alone leaves an empty log"; fail=1; }
exit $fail
