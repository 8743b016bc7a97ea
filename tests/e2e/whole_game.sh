#!/usr/bin/env bash
# The whole game as a player goes through it, from a fresh data folder, headless: the splash,
# the menu, Stunt level 1 with the first car played out by the autopilot, the completion panel,
# home; the garage refusing a car the coins do not cover, buying the second car with the
# coins won and selecting it; Stunt level 2 with that car. Each run starts at the splash as a
# launch does, and the save files are checked between the runs. Then the same screens in a
# window (Xvfb), saved as screenshots: splash, home, level selection, garage, loading screen.
#
# The ads are the shipped simulated network, with the viewer closing each ad a moment after
# its countdown (a copy of the content with that one setting changed), so that a script can
# play on whether or not an ad came up.
set -u
bin="$1"
content="$2"
artifacts="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
data="$work/data"
source "$(dirname "$0")/self_closing_ads.sh"
content_with_self_closing_ads "$content" "$work/content"

json() { grep -o "\"$2\": *[^,}]*" "$1" | head -n 1 | sed 's/.*: *//'; }
coins() { json "$data/StuntUserData.json" currency; }
selected() { json "$data/StuntUserData.json" SelectedCarID; }
owned() { json "$data/$1.json" owned; }
frontier() { json "$data/StuntLevelData.json" LastCompletedLevel; }
price() { json "$content/garage/cars/$1.json" price; }
play() {  # a launch with no --scene: the splash first
  local name="$1"
  "$bin" --headless --seed 1 --log-level warn --content "$work/content" --data-dir "$data" --script "$work/$name.txt" \
    >"$work/$name.out" 2>"$work/$name.err" || fail "$name: $(tail -n 1 "$work/$name.out") $(tail -n 3 "$work/$name.err")"
  tail -n 1 "$work/$name.out" | grep -q '"script":"ok"' || fail "$name: no ok line: $(tail -n 1 "$work/$name.out")"
}

# 1. Splash, menu, Stunt, level 1 with the free car, played out, home.
cat >"$work/first-level.txt" <<'STEPS'
expect-scene splash
expect Loading..
expect-scene menu
click PLAY
click Stunt
expect First Flight
click Level1
expect Ember
click PLAY
expect LEVEL
expect-scene gameplay
autoplay on
wait 60
expect LEVEL COMPLETE
click NO THANKS
click HOME
expect-scene menu
STEPS
play first-level
won=$(coins)
[ "$(frontier)" = 2 ] || fail "level 2 is not open after level 1: frontier $(frontier)"
[ "$(selected)" = 1001 ] || fail "a fresh install drives car $(selected), not 1001"
[ "$won" -ge "$(price 1002)" ] || fail "level 1 paid $won coins, less than the second car's $(price 1002)"
[ "$won" -lt "$(price 1003)" ] || fail "level 1 paid $won coins, enough for the third car: the refusal below proves nothing"
[ "$(owned 1002)" = false ] || fail "car 1002 is owned before it was bought"
echo "level 1: frontier 2, $won coins, car 1001"

# 2. The garage: the third car is refused on screen and nothing is written.
cp "$data/StuntUserData.json" "$work/coins-before"
cat >"$work/refused.txt" <<'STEPS'
expect-scene menu
click GARAGE
click Card1003
expect Brute
click BUY
expect NOT ENOUGH COINS
STEPS
play refused
cmp -s "$data/StuntUserData.json" "$work/coins-before" || fail "a refused purchase changed the coin file"
[ "$(owned 1003)" = false ] || fail "a refused purchase owns car 1003"

# 3. Buying the second car with the coins won.
cat >"$work/buy.txt" <<'STEPS'
expect-scene menu
click GARAGE
click Card1002
expect Dart
click BUY
expect SELECT
STEPS
play buy
[ "$(owned 1002)" = true ] || fail "car 1002 is not owned after buying it"
[ "$(coins)" = $((won - $(price 1002))) ] || fail "the balance is $(coins), not $won - $(price 1002)"
[ "$(selected)" = 1001 ] || fail "buying a car selected it: $(selected)"
echo "bought car 1002: $(coins) coins left"

# 4. Selecting it.
cat >"$work/select.txt" <<'STEPS'
expect-scene menu
click GARAGE
click Card1002
click SELECT
expect SELECTED
click BACK
expect PLAY
STEPS
play select
[ "$(selected)" = 1002 ] || fail "the coin file selects $(selected), not 1002"
spent=$(coins)

# 5. Level 2 with the second car.
cat >"$work/second-level.txt" <<'STEPS'
expect-scene menu
click PLAY
click Stunt
expect Canyon Run
click Level2
expect Dart
click PLAY
expect-scene gameplay
autoplay on
wait 60
expect LEVEL COMPLETE
click HOME
expect-scene menu
STEPS
play second-level
[ "$(frontier)" = 3 ] || fail "level 3 is not open after level 2: frontier $(frontier)"
[ "$(coins)" -gt "$spent" ] || fail "level 2 paid nothing: $(coins) coins"
[ "$(selected)" = 1002 ] || fail "the second level changed the selected car to $(selected)"
echo "level 2 with car 1002: frontier 3, $(coins) coins"

# The screens in a window, fresh again.
mkdir -p "$artifacts"
cat >"$work/shots.txt" <<STEPS
expect-scene splash
wait 1.5
screenshot $artifacts/front-end-splash.png
expect-scene menu
wait 1
screenshot $artifacts/front-end-home.png
click PLAY
click Stunt
wait 0.5
screenshot $artifacts/front-end-level-selection.png
click Level1
wait 1
screenshot $artifacts/front-end-garage.png
click PLAY
wait 2
screenshot $artifacts/front-end-loading.png
STEPS
rm -f "$artifacts"/front-end-*.png
"$bin" --seed 1 --log-level warn --content "$work/content" --data-dir "$work/shots-data" --script "$work/shots.txt" \
  >"$work/shots.out" 2>"$work/shots.err" || fail "windowed run: $(tail -n 1 "$work/shots.out") $(grep -v ALSA "$work/shots.err" | tail -n 3)"
for shot in splash home level-selection garage loading; do
  size=$(stat -c %s "$artifacts/front-end-$shot.png" 2>/dev/null || echo 0)
  [ "$size" -gt 15000 ] || fail "the $shot screenshot is missing or nearly uniform ($size bytes)"
done
echo "whole game: ok (screenshots in $artifacts)"
