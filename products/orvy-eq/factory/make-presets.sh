#!/usr/bin/env bash
# Writes each edition's factory presets (products/orvy-eq/<edition>/data/Presets/<name>.preset) with the real
# plug-in: rtas-host loads the built bundle, sets the preset's controls and saves the instance state as a preset
# file, so the files are exactly what the plug-in's preset loader reads. Build rtas-host and the bundles first
# (scripts/run does), then:
#   products/orvy-eq/factory/make-presets.sh [build folder]   (default: build/run)
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(cd "${1:-$root/build/run}" && pwd)
host="$build/Platform/RTAS/rtas-host"
bundles="$build/bundles"

# The presets, as "<name>|<band>=<dB>;..." for one channel (every channel of an edition gets the same).
presets=(
  "Flat|"
  "Low Cut|120 Hz=-30;330 Hz=-9"
  "Presence Lift|2.5 kHz=2;5 kHz=3.5;10 kHz=2"
  "De-Harsh|2.5 kHz=-2;5 kHz=-4.5;10 kHz=-2.5"
  "Loudness|120 Hz=6;330 Hz=3.5;640 Hz=1;10 kHz=2.5;16 kHz=4.5"
)

# save <edition> <name> <rtas-host options>...
save() {
  local edition=$1 name=$2
  shift 2
  local folder="$root/products/orvy-eq/$edition/data/Presets"
  mkdir -p "$folder"
  "$host" "$bundles/orvy-eq-$edition.dpm" "$@" --save-preset "$folder/$name.preset" >/dev/null
  # The host's controls carry values in 32 bits (3.5 dB comes back as 3.4999999979): the file keeps the values as
  # set, to the 0.0001 of a unit, and the preset's name as its program name.
  python3 - "$folder/$name.preset" "$name" <<'ROUND'
import re
import sys
path = sys.argv[1]
text = open(path).read()
text = re.sub(r' progName="[^"]*"', lambda m: ' progName="%s"' % sys.argv[2], text, count=1)
text = re.sub(r'( p[0-9]+=")([-0-9.eE+]+)"',
              lambda m: '%s%s"' % (m.group(1), '%.10g' % round(float(m.group(2)), 4)), text)
open(path, 'w').write(text)
ROUND
  echo "$edition: $name"
}

# The --set options of a preset's bands for the channel suffix ("" or " (1)", " (2)").
sets() {
  local bands=$1 suffix=$2 band
  local IFS=';'
  for band in $bands; do
    [ -n "$band" ] && printf '%s\0%s\0' --set "${band%%=*}$suffix=${band#*=}"
  done
  return 0
}

for preset in "${presets[@]}"; do
  name=${preset%%|*}
  bands=${preset#*|}
  mapfile -d '' one < <(sets "$bands" "")
  save stereo "$name" "${one[@]}"
  save mono "$name" "${one[@]}"
  mapfile -d '' two < <(sets "$bands" " (1)"; sets "$bands" " (2)")
  save dual "$name" "${two[@]}"
done
# The Dual edition's mid/side widener: the side's highs up and its lows down (a mono bass), the mid as it is.
mapfile -d '' widener < <(sets "120 Hz=-12;330 Hz=-4;5 kHz=3;10 kHz=4;16 kHz=3" " (2)")
save dual "Mid-Side Widener" --set "Stereo Mode=Mid-Side" "${widener[@]}"
