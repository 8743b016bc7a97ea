#!/usr/bin/env bash
# The crates panel played as a player would, in a window: open it from the home screen, open
# the free silver crate, claim its three cards, get a gold crate for a video and collect it,
# look at the tasks; then the game started again on the same data folder must hold what was
# paid, once, and show the free crate's timer. Screenshots of the panel, the opening, the cards
# and the tasks are kept as artefacts.
#
# The video plays on the shipped simulated network with the viewer closing each ad a moment
# after its countdown (a copy of the content with that one setting changed). The video
# button comes alive once the network has a video ready.
set -u
bin="$1"
content="$2"
artifacts="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$artifacts"
source "$(dirname "$0")/self_closing_ads.sh"
content_with_self_closing_ads "$content" "$work/content"

cat >"$work/first.txt" <<STEPS
expect-scene menu
click "Got it"
click CRATES
expect "SILVER CRATE"
wait 0.5
screenshot $artifacts/crates-panel.png
click FreeSilver
wait 2.1
screenshot $artifacts/crates-opening.png
expect "YOUR REWARDS"
wait 0.8
screenshot $artifacts/crates-cards.png
click Claim
click Claim
click Claim
expect CLAIMED
screenshot $artifacts/crates-claimed.png
click "COLLECT ALL"
expect "FREE IN"
click "WATCH VIDEO"
expect "YOUR REWARDS"
wait 0.8
click "COLLECT ALL"
click TASKS
expect "OPEN 5 CRATES"
expect "2 / 5"
screenshot $artifacts/crates-tasks.png
click BACK
STEPS
cat >"$work/again.txt" <<STEPS
expect-scene menu
click "Got it"
click CRATES
expect "FREE IN"
click TASKS
expect "2 / 5"
click BACK
STEPS

run() {
  "$bin" --scene menu --content "$work/content" --script "$1" --data-dir "$work/data" --log-level error >"$work/out" 2>"$work/err" || {
    cat "$work/out" "$work/err"; echo "FAIL: $2"; exit 1; }
}
field() {  # the first integer member $2 of file $1
  grep -o "\"$2\": *-\?[0-9]*" "$1" | head -1 | grep -o -- '-\?[0-9]*$'
}
check_paid() {
  local room="$work/data/CrateRoom.json" coins="$work/data/StuntUserData.json"
  [ "$(field "$room" cratesOpened)" = 2 ] || { cat "$room"; echo "FAIL: $1: two crates should be opened"; exit 1; }
  [ "$(field "$room" openingCrate)" = -1 ] || { cat "$room"; echo "FAIL: $1: cards were left out"; exit 1; }
  [ "$(field "$room" coinTransfer)" = 0 ] || { cat "$room"; echo "FAIL: $1: a coin transfer was left half done"; exit 1; }
  # The draws are seeded: the silver crate holds 250 coins, a Brute and a Comet blueprint; the
  # gold one 600 coins and 3 + 1 Viper blueprints.
  [ "$(field "$coins" currency)" = 850 ] || { cat "$coins"; echo "FAIL: $1: the crate's coins were not paid once"; exit 1; }
  local blueprints
  blueprints=$(grep -o '"collected": *[0-9]*' "$room" | grep -o '[0-9]*$' | awk '{s += $1} END {print s + 0}')
  [ "$blueprints" = 6 ] || { cat "$room"; echo "FAIL: $1: the blueprints were not paid once"; exit 1; }
  tr -d ' \n' <"$room" | grep -q '{"carID":1005,"collected":4}' || {
    cat "$room"; echo "FAIL: $1: the video's crate was not paid"; exit 1; }
  grep -q '"freeRewardTimer_Part":"20' "$work/data/TimerData.json" || {
    cat "$work/data/TimerData.json"; echo "FAIL: $1: the free crate's next time was not stored"; exit 1; }
}

run "$work/first.txt" "the crates run failed"
check_paid "after the first run"
run "$work/again.txt" "the restarted game did not show the crate room as it was left"
check_paid "after the restart"
for shot in panel opening cards claimed tasks; do
  [ "$(stat -c %s "$artifacts/crates-$shot.png" 2>/dev/null || echo 0)" -gt 10000 ] || {
    echo "FAIL: no real screenshot of the $shot screen"; exit 1; }
done
echo "crates panel: ok ($artifacts/crates-*.png)"
