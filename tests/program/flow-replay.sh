#!/usr/bin/env bash
# The whole loop as a player meets it, and its replay: the autopilot starts at the splash and
# plays through the main menu, the loading screen and a run, and after its end back through
# the menu to the next run, with music in the menu and in the runs, recording its inputs; replaying the recording without the bot, with
# the same seed, must give the same trace (the bot's own records aside). The replay also draws
# a picture every 700 frames, which must change nothing the game does.
# Usage: flow-replay.sh PROGRAM WORKDIR [SEED]   (SEED 4, whose first two runs end early, by default)
set -euo pipefail
program=${1:?program}; work=${2:?work directory}; seed=${3:-4}
rm -rf "$work" && mkdir -p "$work"
common=(--headless --frames 15000 --seed "$seed")
"$program" "${common[@]}" --autopilot --writable "$work/a" --trace "$work/a.jsonl" --record "$work/inputs.jsonl" \
  >"$work/a.txt" 2>&1
"$program" "${common[@]}" --writable "$work/b" --trace "$work/b.jsonl" --replay "$work/inputs.jsonl" \
  --screenshot "$work/b.png" --screenshot-every 700 >"$work/b.txt" 2>&1

scenes=$(grep '"kind":"scene"' "$work/a.jsonl" | sed 's/.*"name":"\([^"]*\)".*/\1/' | tr '\n' ' ')
echo "scenes: $scenes"
# Between two runs: the end-of-run screens, the store or the menu, whichever are built.
expected='^Loader MainMenuScene (QLBLoadingScene StoreScene )?QLBLoadingScene Game ([A-Za-z]+ )*QLBLoadingScene Game '
if ! [[ "$scenes" =~ $expected ]]; then
  echo "FAIL: the scenes do not go splash, menu, (store,) loading, run, ..., loading, run" >&2
  exit 1
fi
# The menu's music, a theme's music in the run and the countdown's "go" are found and played
# (the pack ships them as OGG under the names the game asks for).
for wanted in '"kind":"music","change":"play","file":"[^"]*/mainmenu.ogg"' \
              '"kind":"music","change":"play","file":"[^"]*theme[^"]*/music/game.ogg"' \
              '"kind":"sound","name":"sfx-fernly-go.aif","file":"[^"]*sfx-fernly-go.ogg"'; do
  if ! grep -q "$wanted" "$work/a.jsonl"; then
    echo "FAIL: no trace record matching $wanted" >&2
    exit 1
  fi
done
# The first run starts with the tilt lesson: the climber, standing on the start ledge, is
# steered from side to side until the lesson is learnt, and a touch then starts the countdown.
first_line() { grep -n "$1" "$work/a.jsonl" | head -1 | cut -d: -f1; }
learnt=$(first_line '"name":"teaching-tilt","change":"end"')
jumped=$(first_line '"kind":"run","change":"jump-off"')
if [ -z "$learnt" ] || [ -z "$jumped" ] || [ "$learnt" -gt "$jumped" ]; then
  echo "FAIL: the first run did not begin with the tilt lesson learnt before the jump-off" >&2
  exit 1
fi
# Compared: everything but the bots' own records and the save writer's waits, which are
# measured in wall-clock milliseconds.
apart='"kind":"autopilot"\|"kind":"screen-autopilot"\|"kind":"save-wait"'
grep -v "$apart" "$work/a.jsonl" >"$work/a.played"
grep -v "$apart" "$work/b.jsonl" >"$work/b.played"
if ! cmp -s "$work/a.played" "$work/b.played"; then
  echo "FAIL: the replay's trace differs from the recorded session's:" >&2
  diff "$work/a.played" "$work/b.played" | head -20 >&2
  exit 1
fi
echo "replayed $(wc -l <"$work/inputs.jsonl") inputs: the same $(wc -l <"$work/a.played") trace records"
