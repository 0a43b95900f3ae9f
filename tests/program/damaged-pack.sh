#!/usr/bin/env bash
# The built pack with one damaged file of each kind the game used to crash, hang or stay silent
# on: a binary list whose key holds a zero character, layouts that nest each other, a "hasa"
# loop, a particle list asking for two billion particles, a texture that inflates past its
# bound, and tile maps whose sizes overflow. The linter names each file and exits 1; the game
# plays a minute of autopilot on the same pack and ends normally; the one-layout view draws the
# nesting layouts without recursing for ever.
#   damaged-pack.sh PROGRAM WORKDIR CONTENT
set -euo pipefail
program=$1 work=$2 content=$3
rm -rf "$work" && mkdir -p "$work/save"
cp -rs "$(realpath "$content")" "$work/pack"
pack=$work/pack/dlc/payloads
replace() { rm -f "$1"; cat > "$1"; }
plist() { printf '<?xml version="1.0"?><plist version="1.0">%s</plist>' "$1"; }

# 1. A key libplist aborts on, as an object definition.
printf 'bplist00\xd1\x01\x02\x62\x00a\x00\x00\x51x\x08\x0b\x10\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x12' |
  replace "$pack/com.fernwick.zorblift2.obj.game/debris-left.plist"
# 2. Two layouts that nest each other.
for pair in "ping pong" "pong ping"; do
  set -- $pair
  printf '{"exporter-version":"2.0.0","export-name":"%s","export-rect":"{{0,0},{640,960}}","dump":[{"name":"%s","class":"QLBGUILayout","position":"{100,100}","rect":"{{0,0},{100,100}}"}]}' "$1" "$2" |
    replace "$pack/com.fernwick.zorblift2.gui/$1.json"
done
# 3. The coin carries a coin.
coin=$pack/com.fernwick.zorblift2.obj.game/coin.plist
sed '0,/<dict>/s||<dict><key>hasa</key><array><dict><key>type</key><string>coin</string></dict></array>|' "$(realpath "$coin")" > "$work/coin.plist"
replace "$coin" < "$work/coin.plist"
# 4. Two billion sparkles, and a bounce puff whose texture is 20 MB of compressed zeros.
sparkle=$pack/com.fernwick.zorblift2.pfx.game/pfx-coin-sparkle.plist
perl -0pe 's|<key>maxParticles</key>\s*<(\w+)>[0-9.]*</\1>|<key>maxParticles</key><integer>2000000000</integer>|' "$(realpath "$sparkle")" > "$work/sparkle.plist"
replace "$sparkle" < "$work/sparkle.plist"
bomb=$(head -c 20000000 /dev/zero | gzip -9 | base64 -w0)
plist "<dict><key>maxParticles</key><integer>10</integer><key>emitterType</key><integer>0</integer><key>particleLifespan</key><real>1</real><key>textureFileName</key><string>no-such.png</string><key>textureImageData</key><string>$bomb</string></dict>" |
  replace "$pack/com.fernwick.zorblift2.pfx.game/pfx-bounce-puff.plist"
# 5. Every theme's far background: tile sizes and spacing at the top of the integers.
for map in "$pack"/com.fernwick.zorblift2.theme.*/bg-far.tmx; do
  sed -E 's/tilewidth="[0-9]+"/tilewidth="2147483647"/g; s/<tileset /<tileset spacing="2147483647" margin="2147483647" /' "$(realpath "$map")" > "$work/map.tmx"
  replace "$map" < "$work/map.tmx"
done

status=0
"$program" --lint --resources "$work/pack" > "$work/lint.txt" 2> "$work/lint-log.txt" || status=$?
[ "$status" -eq 1 ] || { echo "the linter ended with $status, not 1" >&2; cat "$work/lint.txt" >&2; exit 1; }
for file in obj.game/debris-left.plist gui/ping.json obj.game/coin.plist pfx.game/pfx-coin-sparkle.plist \
            pfx.game/pfx-bounce-puff.plist theme.forest/bg-far.tmx; do
  grep -q "com.fernwick.zorblift2.$file: " "$work/lint.txt" || { echo "the linter does not name $file" >&2; cat "$work/lint.txt" >&2; exit 1; }
done

timeout 300 "$program" --headless --scene game --autopilot --frames 3600 --seed 4 --resources "$work/pack" \
  --writable "$work/save" 2> "$work/game-log.txt" || { echo "the game ended with $?" >&2; tail -20 "$work/game-log.txt" >&2; exit 1; }
timeout 60 "$program" --headless --layout ping.json --frames 3 --resources "$work/pack" --writable "$work/save" \
  2> "$work/layout-log.txt" || true  # drawing one layout may end with an error; it must end
grep -q "nests itself" "$work/layout-log.txt" || { echo "the layout loop was not reported" >&2; cat "$work/layout-log.txt" >&2; exit 1; }
echo "linter: $(grep -c . "$work/lint.txt") problems; game: $(grep -c . "$work/game-log.txt") log lines"
