#!/usr/bin/env bash
# A script in a real window (Xvfb in CI), at the real frame time: the ads demo's full-screen
# ad comes up, its close button (shown after a countdown) is clicked through the UI's own hit
# test, and the ad is gone two frames later, long before it would close by itself; a
# screenshot step saves the window.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cat >"$work/close-ad.txt" <<STEPS
expect Advertisement
dump
click Close
dump
screenshot $work/after.png
STEPS
out=$("$bin" --scene ads-demo --seed 1 --data-dir "$work/data" --log-level warn --script "$work/close-ad.txt" 2>"$work/err") \
  || fail "the script exited $?: $out $(cat "$work/err")"
before=$(printf '%s\n' "$out" | grep '^{"dump"' | sed -n 1p)
after=$(printf '%s\n' "$out" | grep '^{"dump"' | sed -n 2p)
printf '%s\n' "$before" | grep -q '"path":"Simulated Full-Screen Ad/Background/Title","text":"Advertisement' \
  || fail "the ad was not listed before the click: $before"
printf '%s\n' "$after" | grep -q 'Simulated Full-Screen Ad' && fail "the ad is still up after the click: $after"
printf '%s\n' "$out" | tail -n 1 | grep -q '"script":"ok"' || fail "no ok line: $out"
[ -s "$work/after.png" ] || fail "the screenshot step saved nothing"
echo "script window: ok"
