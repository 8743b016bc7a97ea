#!/usr/bin/env bash
# The installed game: `cmake --install` into a staging root puts the binary, its content, the
# launcher and the icon where a Debian desktop looks, and the installed binary, started headless
# with no content flag, plays a scene from its own installed copy of the content.
set -u
build="$1"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$stage" cmake --install "$build" --prefix /usr/local >/dev/null || fail "cmake --install exited $?"
root="$stage/usr/local"
for f in bin/hoverstunt share/hoverstunt/content/scenes.json share/hoverstunt/content/ui/theme.json \
         share/applications/hoverstunt.desktop share/icons/hicolor/256x256/apps/hoverstunt.png; do
  [ -e "$root/$f" ] || fail "not installed: $f"
done
[ -x "$root/bin/hoverstunt" ] || fail "the binary is not executable"
grep -qx 'Exec=hoverstunt' "$root/share/applications/hoverstunt.desktop" || fail "the launcher does not run hoverstunt"
grep -qx 'Icon=hoverstunt' "$root/share/applications/hoverstunt.desktop" || fail "the launcher names another icon"
# A PNG of 256 by 256 pixels: the signature, then the header's width and height.
size=$(od -An -tx1 -j16 -N8 "$root/share/icons/hicolor/256x256/apps/hoverstunt.png" | tr -d ' \n')
[ "$size" = "0000010000000100" ] || fail "the icon is not a 256x256 PNG ($size)"

data="$stage/data"
run() { env -u HOVERSTUNT_CONTENT_DIR "$root/bin/hoverstunt" --headless --scene tutorial-demo --frames 30 --data-dir "$data" "$@"; }
out=$(run 2>/dev/null) || fail "the installed binary exited $?"
printf '%s\n' "$out" | tail -n 1 | grep -q '"scene":"tutorial-demo"' || fail "the run did not play the scene: $out"

# Proof that the content came from the installed copy and not from the source tree.
rm "$root/share/hoverstunt/content/scenes/tutorial-demo.json"
err=$(run 2>&1) && fail "the run still found the removed scene"
printf '%s\n' "$err" | grep -q "$stage" || fail "the fault does not name the installed content: $err"
# The content flag still overrides the installed copy.
run --content "$(dirname "$0")/../../content" >/dev/null 2>&1 || fail "--content no longer overrides the installed content"
echo "install runs: ok"
