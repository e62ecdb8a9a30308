#!/bin/sh
# One picture of every catalogue weapon's skill in flight: the sandbox is played headless
# once per weapon (the player holding it runs at the enemy and presses the skill button),
# the screen is taken a moment after the press, and the shots are tiled, labelled, into
# one sheet.
#   tools/effects/skill_sheet.sh [BUILD_DIR] [OUT.png]
# BUILD_DIR holds ragbrawl and tools/ragbrawl_art (default build/test, as `make test`
# leaves it); OUT defaults to BUILD_DIR/skill_sheet.png.
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build/test}
out=${2:-$build/skill_sheet.png}
game=$build/ragbrawl
art=$build/tools/ragbrawl_art
for tool in "$game" "$art"; do
    [ -x "$tool" ] || { echo "skill_sheet: $tool is missing (build first: make test)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# How long after the press the picture is taken: most skills are out at once; a meteor
# falls from the top of the world and a volley needs its later shots. A beam shot shows
# for the press's own frame only.
delay() {
    case $1 in
        meteor_staff) echo 1.1 ;;
        grenade_launcher | boomerang | mace | chain_flail | guitar) echo 0.5 ;;
        spiked_boot | rocket_boot | crossbow | minigun | shotgun | flamethrower) echo 0.35 ;;
        laser_gun) echo 0 ;;
        *) echo 0.25 ;;
    esac
}

tiles=""
# "id assetName skill" for every weapon of the table, in catalogue order.
sed -n 's/.*"id": "\([0-9]*\)".*/\1/p; s/.*"assetName": "\([a-z_]*\)".*/\1/p; s/.*"skill": "\([A-Za-z]*\)".*/\1/p' \
    content/weapons/skill_classes.json | paste - - - > "$work/weapons"
while read -r id asset skill; do
    wait=$(delay "$asset")
    {
        echo "wait 1.5"
        echo "hold stick /Menu/Canvas/BattleUI/ControlsLeft/Joystick 1 0 0.4"
        echo "press /Menu/Canvas/BattleUI/ControlsLeft/Skill"
        [ "$wait" = 0 ] || echo "wait $wait"
    } > "$work/$id.script"
    "$game" --headless --sandbox --weapon "$id" --data-dir "$work/data" \
        --script "$work/$id.script" --screenshot "$work/$id.png" < /dev/null > "$work/$id.log" 2>&1 ||
        { echo "skill_sheet: weapon $id ($asset) failed:" >&2; cat "$work/$id.log" >&2; exit 1; }
    tiles="$tiles $id-$asset-$skill=$work/$id.png"
done < "$work/weapons"
# shellcheck disable=SC2086  # one argument per tile; labels and paths hold no spaces
"$art" --tile "$out" $tiles
echo "skill sheet written to $out"
