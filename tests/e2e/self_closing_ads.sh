# Sourced by the whole-game scripts: copies the content with the simulated network's viewer
# closing each ad a moment after its countdown, so that a script plays on whether or not an
# ad came up. Exits the script when the shipped settings no longer have the values it changes.
content_with_self_closing_ads() {
  local from="$1" to="$2"
  cp -r "$from" "$to"
  sed -i 's/"autoCloseSeconds": -1/"autoCloseSeconds": 0.5/; s/"countdownSeconds": 5/"countdownSeconds": 1/' \
    "$to/settings/ads.json"
  grep -q '"autoCloseSeconds": 0.5' "$to/settings/ads.json" || { echo "FAIL: the ad settings did not take the viewer"; exit 1; }
}
