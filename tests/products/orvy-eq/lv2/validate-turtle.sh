#!/usr/bin/env bash
# Checks the Turtle of the LV2 bundles with sord_validate against the schema files of LV2 itself (from
# lv2-dev): every bundle as built, and each bundle's description written again with the X11 UI declared (as the
# build writes it when the UI is built), in a copy. Fails on any error sord_validate reports.
# Usage: validate-turtle.sh <folder of the bundles> <lv2-turtle-writer>
set -euo pipefail
bundles=$1
writer=$2
installed=/usr/lib/lv2
schemas=()
for bundle in schemas core ui state presets port-groups units atom urid options buf-size log port-props instance-access \
            parameters; do
  for file in "$installed/$bundle.lv2"/*.ttl; do
    schemas+=("$file")
  done
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
check() {
  local report
  report=$(sord_validate "${schemas[@]}" "$1"/*.ttl 2>&1) || true
  if ! grep -q '^Found 0 errors' <<<"$report"; then
    echo "$report" >&2
    echo "validate-turtle: $1 has errors" >&2
    failed=1
  else
    echo "$1: $(tail -1 <<<"$report")"
  fi
}
for edition in dual stereo mono; do
  bundle="$bundles/orvy-eq-$edition.lv2"
  check "$bundle"
  cp -R "$bundle" "$scratch/ui-$edition.lv2"
  ASAN_OPTIONS=detect_leaks=0 "$writer" "$scratch/ui-$edition.lv2" "orvy-eq-$edition.so" --ui
  grep -q 'ui:X11UI' "$scratch/ui-$edition.lv2/manifest.ttl"
  check "$scratch/ui-$edition.lv2"
done
exit $failed
