#!/bin/sh
# Renders the game's screens offscreen into docs/screens/ at the three sizes the README shows:
# portrait phone (540x960, 1080x1920) and landscape (960x540). Run from the repository's root after
# a build; THRONG names the program (default build/dev/throng).
set -e
THRONG=${THRONG:-build/dev/throng}
OUT=docs/screens
mkdir -p "$OUT"
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
shot() { # name size arguments...
    name=$1 size=$2
    shift 2
    rm -rf "$DATA/store"
    SDL_VIDEODRIVER=offscreen "$THRONG" --screenshot "$OUT/$name-$size.png" --size "$size" \
        --data-dir "$DATA/store" --seed 7 "$@" >/dev/null 2>&1
}
for size in 540x960 1080x1920 960x540; do
    shot start "$size" --scenario scripts/screens/start.json
    shot doors "$size" --at 2.0
    shot fight "$size" --at 18.3
    shot turn "$size" --level 7 --at 11
    shot boss "$size" --at 22.5
    shot victory "$size" --at 26.8 # the chest's coins in flight
    shot result "$size" --at 60 --hold 1.5
    shot settings "$size" --scenario scripts/screens/settings.json
    shot shop "$size" --scenario scripts/screens/shop.json
    # The crowd in a look bought in the shop: a store that owns and wears it, then the level played.
    rm -rf "$DATA/store"
    "$THRONG" --headless --scenario scripts/screens/look.json --data-dir "$DATA/store" >/dev/null 2>&1
    SDL_VIDEODRIVER=offscreen "$THRONG" --screenshot "$OUT/look-$size.png" --size "$size" \
        --data-dir "$DATA/store" --seed 7 --at 8.5 >/dev/null 2>&1
    # One level of each theme, a moment after the start.
    for theme in 1:meadow 6:desert 11:ice 16:candy 21:night 26:lava; do
        level=${theme%%:*}
        sed "s/\"Level\": 1/\"Level\": $level/" scripts/screens/theme.json >"$DATA/theme.json"
        shot "theme-${theme#*:}" "$size" --scenario "$DATA/theme.json"
    done
done
