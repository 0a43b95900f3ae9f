#!/usr/bin/env bash
# A content pack whose world file does not read: the program says so and ends with an error
# instead of showing a blank screen. The pack is the built one, linked file by file, with the
# world file replaced.
#   broken-world.sh PROGRAM WORKDIR CONTENT
set -euo pipefail
program=$1 work=$2 content=$3
rm -rf "$work" && mkdir -p "$work/save"
cp -rs "$(realpath "$content")" "$work/pack"
world=$work/pack/dlc/payloads/com.fernwick.zorblift2.world.prima/world.plist
rm "$world" && printf '<plist><dict><key>patterns' > "$world"
status=0
"$program" --headless --scene game --frames 30 --resources "$work/pack" --writable "$work/save" 2> "$work/log.txt" || status=$?
if [ "$status" -eq 0 ]; then echo "an unreadable world file ended with status 0" >&2; exit 1; fi
grep -q "World com.fernwick.zorblift2.world.prima could not be read: its world file does not read" "$work/log.txt" ||
  { echo "no line names the world file:" >&2; cat "$work/log.txt" >&2; exit 1; }
echo "exit status $status; $(grep -c . "$work/log.txt") log lines"
