# synth.sh: the building blocks of sound recipes, every one a sox call into $WORK.
#
# Files are named without a folder or extension ("hit" is $WORK/hit.wav); all are 44.1 kHz,
# 16-bit, mono unless a function says otherwise. Durations are in seconds, frequencies in Hz;
# notes are written as names ("C4", "F#5", "Bb3"), and "r" is a rest.
#   tone NAME SECONDS WAVE FREQ [SOX EFFECT ...]   one synthesized tone (sweep with "440:880")
#   noise NAME SECONDS COLOUR [SOX EFFECT ...]      white, pink or brown noise
#   rest NAME SECONDS                               silence
#   fx NAME FROM [SOX EFFECT ...]                   NAME = FROM passed through effects
#   mix NAME A B ...                                the inputs played together
#   join NAME A B ...                               the inputs one after another
#   delay NAME FROM SECONDS                         FROM starting SECONDS later
#   line NAME BPM VOICE "C4:2 E4:2 r:4 ..."         a melody; lengths in eighth notes
#   drums NAME BPM "k.h.s.h." [REPEAT]              one eighth per letter: k kick, s snare,
#                                                    h hat, o open hat, . nothing
#   hz NOTE                                         prints the frequency of a note name
#   finish NAME                                     the recipe's result
# Voices for `line`: lead, pluck, bass, bell, pad (a chord "C4+E4+G4" plays all its notes).

RATE=44100

_wav() { printf '%s/%s.wav' "$WORK" "$1"; }

_sox_new() {  # _sox_new NAME SECONDS SYNTH-ARGS... -- EFFECTS...
  local name=$1 seconds=$2
  shift 2
  sox -n -r "$RATE" -c 1 -b 16 "$(_wav "$name")" synth "$seconds" "$@"
}

tone() {
  local name=$1 seconds=$2 wave=$3 freq=$4
  shift 4
  _sox_new "$name" "$seconds" "$wave" "$freq" "$@"
}

noise() {
  local name=$1 seconds=$2 colour=$3
  shift 3
  _sox_new "$name" "$seconds" "${colour}noise" "$@"
}

rest() { sox -n -r "$RATE" -c 1 -b 16 "$(_wav "$1")" trim 0 "$2"; }

fx() {
  local name=$1 from=$2
  shift 2
  sox "$(_wav "$from")" "$(_wav "$name.tmp")" "$@"
  mv "$(_wav "$name.tmp")" "$(_wav "$name")"
}

mix() {
  local name=$1
  shift
  local inputs=()
  for i in "$@"; do inputs+=("$(_wav "$i")"); done
  if [ ${#inputs[@]} -eq 1 ]; then cp "${inputs[0]}" "$(_wav "$name")"; return; fi
  sox -m "${inputs[@]}" "$(_wav "$name")"
}

join() {
  local name=$1
  shift
  local inputs=()
  for i in "$@"; do inputs+=("$(_wav "$i")"); done
  if [ ${#inputs[@]} -eq 1 ]; then cp "${inputs[0]}" "$(_wav "$name")"; return; fi
  sox "${inputs[@]}" "$(_wav "$name")"
}

delay() { sox "$(_wav "$2")" "$(_wav "$1")" pad "$3" 0; }

hz() {
  awk -v n="$1" 'BEGIN {
    split("C C# D D# E F F# G G# A A# B", names, " ")
    letter = substr(n, 1, 1); rest = substr(n, 2); acc = ""
    if (substr(rest, 1, 1) == "#" || substr(rest, 1, 1) == "b") { acc = substr(rest, 1, 1); rest = substr(rest, 2) }
    for (i = 1; i <= 12; i++) if (names[i] == letter) semis = i - 1
    if (acc == "#") semis++
    if (acc == "b") semis--
    midi = (rest + 1) * 12 + semis
    printf "%.3f", 440 * 2 ^ ((midi - 69) / 12)
  }'
}

# One note of a voice; the same note is synthesized once and copied after that.
_note() {  # _note NAME VOICE NOTES SECONDS
  local name=$1 voice=$2 notes=$3 seconds=$4
  local key
  key="note-$voice-${notes//[#+]/_}-$seconds"
  if [ -f "$(_wav "$key")" ]; then cp "$(_wav "$key")" "$(_wav "$name")"; return; fi
  if [ "$notes" = "r" ]; then
    rest "$key" "$seconds"
  else
    local tones=() count=0 n
    for n in ${notes//+/ }; do
      case $voice in
        lead) tones+=(square "$(hz "$n")") ;;
        pluck) tones+=(pluck "$(hz "$n")") ;;
        bass) tones+=(triangle "$(hz "$n")") ;;
        bell) tones+=(sine "$(hz "$n")") ;;
        pad) tones+=(sine "$(hz "$n")") ;;
        *) echo "synth.sh: unknown voice $voice" >&2; return 1 ;;
      esac
      count=$((count + 1))
    done
    # Attack and release, cut down for short notes so that they never overlap.
    local attack release shape=()
    _env() { awk -v s="$seconds" -v a="$1" -v r="$2" 'BEGIN { if (a > s / 4) a = s / 4; if (r > s / 2) r = s / 2; printf "%.4f %.4f\n", a, r }'; }
    case $voice in
      lead) read -r attack release < <(_env 0.005 0.06); shape=(lowpass 2600 fade t "$attack" "$seconds" "$release" gain -14) ;;
      pluck) read -r attack release < <(_env 0.002 0.05); shape=(fade t "$attack" "$seconds" "$release" gain -6) ;;
      bass) read -r attack release < <(_env 0.004 0.04); shape=(lowpass 900 fade t "$attack" "$seconds" "$release" gain -4) ;;
      bell) read -r attack release < <(_env 0.002 "$seconds"); shape=(fade q "$attack" "$seconds" "$release" gain -8) ;;
      pad) read -r attack release < <(_env 0.12 0.2); shape=(fade t "$attack" "$seconds" "$release" gain -12) ;;
    esac
    sox -n -r "$RATE" -c "$count" -b 16 "$(_wav "$key.raw")" synth "$seconds" "${tones[@]}"
    if [ "$count" -gt 1 ]; then
      sox "$(_wav "$key.raw")" -c 1 "$(_wav "$key")" remix "1-$count" "${shape[@]}"
    else
      sox "$(_wav "$key.raw")" "$(_wav "$key")" "${shape[@]}"
    fi
  fi
  cp "$(_wav "$key")" "$(_wav "$name")"
}

line() {
  local name=$1 bpm=$2 voice=$3 score=$4
  local eighth parts=() i=0 item notes length
  eighth=$(awk -v b="$bpm" 'BEGIN { printf "%.6f", 30 / b }')
  for item in $score; do
    notes=${item%%:*}
    length=${item#*:}
    [ "$length" = "$item" ] && length=1
    _note "$name-$i" "$voice" "$notes" "$(awk -v e="$eighth" -v l="$length" 'BEGIN { printf "%.6f", e * l }')"
    parts+=("$name-$i")
    i=$((i + 1))
  done
  join "$name" "${parts[@]}"
}

drums() {
  local name=$1 bpm=$2 pattern=$3 repeat=${4:-1}
  local eighth parts=() i=0 c
  eighth=$(awk -v b="$bpm" 'BEGIN { printf "%.6f", 30 / b }')
  [ -f "$(_wav drum-k)" ] || {
    # Each hit lasts exactly one eighth, so that a pattern keeps time.
    tone drum-k "$eighth" sine 160:45 fade q 0 0.16 0.14 gain -2
    noise drum-s "$eighth" white gain -12 highpass 900 lowpass 6000 fade q 0 0.13 0.12
    noise drum-h "$eighth" white gain -18 highpass 7000 fade q 0 0.04 0.035
    noise drum-o "$eighth" white gain -20 highpass 6000 fade q 0 0.2 0.18
    rest drum-. "$eighth"
  }
  for ((r = 0; r < repeat; r++)); do
    for ((i = 0; i < ${#pattern}; i++)); do parts+=("drum-${pattern:$i:1}"); done
  done
  join "$name" "${parts[@]}"
}

finish() { FINISHED=$(_wav "$1"); }
