#!/usr/bin/env bash
# A car customised and upgraded in the garage by clicks, in a window: paint, wheels and a
# spoiler bought and chosen, two speed levels bought. The game is quit and started again on
# the same data folder: the choices are in the car's customisation file and on the car in a
# level (its paint where the car stands on the grid), and the upgraded car finishes stunt:1
# with more time left than the car as bought. Screenshots (the customised car, its doors open,
# the upgrade bars before and after buying) are kept as artefacts.
set -u
bin="$1"
regions="$2"
artifacts="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts" "$work/data" "$work/fresh"
fail() { echo "FAIL: $*"; exit 1; }
field() { printf '%s\n' "$1" | grep -o "\"$2\":[^,}]*" | cut -d: -f2; }
echo '{"currency": 20000, "SelectedCarID": 1001}' >"$work/data/StuntUserData.json"

# Paint 15 is the catalogue's sky blue, far from the free car's red.
cat >"$work/garage.txt" <<STEPS
expect-scene menu
click GARAGE
click "CUSTOMISE & UPGRADE"
expect CUSTOMISE
click Item15
click WHEELS
click SPORT
click SPOILER
click WING
wait 2
screenshot $artifacts/garage-customised.png
click "OPEN DOORS"
wait 1.5
screenshot $artifacts/garage-doors-open.png
click "OPEN DOORS"
click UPGRADE
expect "LEVEL 0/5"
screenshot $artifacts/garage-upgrade-before.png
click 400
expect "LEVEL 1/5"
click 800
expect "LEVEL 2/5"
screenshot $artifacts/garage-upgrade-after.png
click DONE
STEPS
cat >"$work/level.txt" <<STEPS
expect-scene gameplay
wait 3
screenshot $artifacts/level-customised.png
STEPS

run() {
  xvfb-run -a -s '-screen 0 1280x720x24' "$bin" "$@" --data-dir "$work/data" --log-level error \
    >"$work/out" 2>"$work/err" || { cat "$work/out" "$work/err"; fail "run $* failed"; }
}
run --scene menu --script "$work/garage.txt"
file="$work/data/Cars0Data.json"
for expected in '"selectedPaint": 15' '"selectedWheel": 1' '"selectedSpoiler": 1' '"SpeedUpgrade": 2'; do
  grep -q "$expected" "$file" || { cat "$file"; fail "$expected was not stored"; }
done
grep -q '"currency": 17450' "$work/data/StuntUserData.json" || { cat "$work/data/StuntUserData.json"; fail "the prices were not paid"; }

run --level stunt:1 --script "$work/level.txt"
read -r _ _ _ r g b _ < <("$regions" "$artifacts/level-customised.png" body=0.45,0.62,0.49,0.66)
[ "${b%.*}" -gt $(( ${r%.*} + 60 )) ] || fail "the car in the level is not painted blue (mean r $r g $g b $b)"

race() { "$bin" --headless --level stunt:1 --autoplay --seed 1 --data-dir "$1" --log-level error | tail -n 1; }
bought=$(race "$work/fresh")
upgraded=$(race "$work/data")
[ "$(field "$upgraded" result)" = '"completed"' ] || fail "the upgraded car did not finish: $upgraded"
awk -v a="$(field "$upgraded" time_left)" -v b="$(field "$bought" time_left)" 'BEGIN { exit !(a > b + 0.5) }' \
  || fail "the upgraded car was not faster: $upgraded against $bought"
echo "customise: ok (time left $(field "$bought" time_left) -> $(field "$upgraded" time_left); $artifacts/garage-*.png)"
