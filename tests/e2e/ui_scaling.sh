#!/usr/bin/env bash
# The menu and a level's HUD in a 3840x2160 window (its own Xvfb screen of that size) laid out
# as in a 1280x720 one: the UI scales from its reference resolution, so the same fractions of
# both pictures hold the same things. Each named region's mean luma and colour must match
# between the two sizes, and the big picture must be drawn all over, not in one corner.
set -u
bin="$1"
regions="$2"
artifacts="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
failures=0
fail() { echo "FAIL ($what): $*"; failures=$((failures + 1)); }
value() { awk -v name="$1" -v column="$2" '$1 == name { print $column }' "$3"; }
near() { awk -v a="$1" -v b="$2" -v tolerance="$3" 'BEGIN { d = a - b; exit !((d < 0 ? -d : d) <= tolerance) }'; }

# Title, subtitle, the middle and the bottom of the menu; the level's HUD rows at the top and
# bottom and its corners, where the timer, coins and buttons sit.
menu_regions="title=0.25,0.12,0.75,0.28 subtitle=0.3,0.31,0.7,0.38 middle=0.3,0.45,0.7,0.6 bottom=0.2,0.8,0.8,0.95"
hud_regions="top=0.3,0.0,0.7,0.12 topleft=0.0,0.0,0.2,0.15 topright=0.8,0.0,1.0,0.15 bottom=0.2,0.88,0.8,1.0"
corners="lowerleft=0.0,0.6,0.3,1.0 upperright=0.7,0.0,1.0,0.4"

shoot() {  # size, name, then the game's arguments
  local size="$1" name="$2"
  shift 2
  xvfb-run -a -s "-screen 0 ${size}x24" "$bin" --window "$size" --seed 1 --data-dir "$work/data-$name-$size" \
    --screenshot "$artifacts/ui-$name-$size.png" --log-level warn "$@" 2>"$work/err" ||
    { cat "$work/err"; fail "the ${size} run exited non-zero"; return 1; }
}

for what in menu hud; do
  if [ "$what" = menu ]; then args=(--scene menu --frames 60); named=$menu_regions
  else args=(--level stunt:1 --frames 90); named=$hud_regions; fi
  shoot 1280x720 "$what" "${args[@]}" && shoot 3840x2160 "$what" "${args[@]}" || continue
  for size in 1280x720 3840x2160; do
    # shellcheck disable=SC2086
    "$regions" "$artifacts/ui-$what-$size.png" $named $corners >"$work/$size" || fail "cannot read the $size picture"
  done
  echo "$what 1280x720: $(tr '\n' ';' <"$work/1280x720")"
  echo "$what 3840x2160: $(tr '\n' ';' <"$work/3840x2160")"
  for region in $named $corners; do
    name=${region%%=*}
    for column in 2 4 5 6; do
      near "$(value "$name" $column "$work/1280x720")" "$(value "$name" $column "$work/3840x2160")" 12 ||
        { fail "region $name differs between the sizes (column $column)"; break; }
    done
  done
done
[ "$failures" -eq 0 ] || exit 1
echo "ui scaling: ok (screenshots in $artifacts)"
