#!/usr/bin/env bash
# The autopilot in a window (the dummy video driver): the window's own tilt from the keys must not
# undo the bot's, so the bot learns the tilt lesson and starts the run as it does headless.
#   window-autopilot.sh PROGRAM WORKDIR
set -euo pipefail
program=$1 work=$2
rm -rf "$work" && mkdir -p "$work/save"
"$program" --autopilot --frames 900 --writable "$work/save" --trace "$work/trace.jsonl" 2> "$work/log.txt"
lesson=$(grep -m1 '"name":"teaching-tilt","change":"end"' "$work/trace.jsonl" || true)
if [ -z "$lesson" ]; then
  echo "the tilt lesson was not learnt in 900 frames of a window:" >&2
  grep '"kind":"ui"\|"kind":"scene"' "$work/trace.jsonl" >&2 || true
  exit 1
fi
grep -q '"kind":"autopilot","tap":"tilt-lesson"' "$work/trace.jsonl" ||
  { echo "the autopilot never touched to start the run" >&2; exit 1; }
echo "learnt: $lesson"
