#!/usr/bin/env bash
# render-sound.sh RECIPE OUT.ogg: synthesizes one sound or piece of music with sox.
#
# A recipe is a bash file sourced with the functions of synth.sh at hand; it builds WAV files
# in $WORK and names the finished one with `finish FILE`. The result is written as OGG Vorbis
# (which the mixer decodes) to OUT.ogg; on failure nothing is left at OUT.ogg. $ZL_SHARED, when
# set, names pack/_shared for recipes that source shared helpers.
set -euo pipefail
recipe=$1
out=$2
here=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FINISHED=
export SOX_OPTS="-V1"  # errors only: clipping warnings of intermediate steps are expected
# shellcheck source=synth.sh
source "$here/synth.sh"
# shellcheck disable=SC1090
source "$recipe"
if [ -z "$FINISHED" ]; then
  echo "render-sound.sh: $recipe named no finished sound (call: finish FILE)" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"
sox "$FINISHED" -C 4 "$out.part.ogg"
mv "$out.part.ogg" "$out"
