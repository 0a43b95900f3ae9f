#!/usr/bin/env bash
# Plays the demonstration run (seed 66, 10,800 frames) headless with the autopilot and checks
# its trace. Usage: autopilot-run.sh PROGRAM WORKDIR PACK
# A run repeats exactly, but any change to the content or the bot makes it another run. When
# this fails, read what the run missed (scripts/run-report prints it): a fault is mended; a
# kind merely not met this time may move the demonstration to another seed (scripts/play, the
# README and the benchmark name it too).
set -euo pipefail
program=${1:?program}; work=${2:?work directory}; pack=${3:?content pack}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
"$program" --headless --scene game --autopilot --frames 10800 --seed 66 --writable "$work/save" \
  --trace "$work/trace.jsonl" >"$work/output.txt" 2>&1
"$here/../../scripts/run-report" "$work/trace.jsonl" --check "$pack"
