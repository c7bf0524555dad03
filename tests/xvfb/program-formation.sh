#!/usr/bin/env bash
# tests/xvfb/program-formation.sh PROBE DATA REFERENCES: the program started
# in a real window on the sample scenario `large` through the window tests'
# start (tests/xvfb/probe) with --open=member; once the staff's first message
# is closed by its Continue, Alt-F1 makes the player's first ship in a group
# the current object, and F4 must then open that group's formation window,
# "Formation 1" (REFERENCES/large-formation.png: its title and tool bars
# alone, as the group's ships sailing to their stations, the contacts round
# the group and their areas move with how far the game's first steps have
# gone), and its plot must show the formation: the range rings, the group's
# ships and the box round the current one, counted by their colours. Then
# Ctrl-C must end the program with exit code 130.
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
references=$3

prepare "$data"
cp "$data/SCENARIO/large.scn" "$run/"
start "$program" --open=member -T large.scn
# The game's first steps bring the staff's first message (a new contact),
# as the window test of the missions editor shows it: its Continue.
point 5 5
for _ in $(seq "$IDLE_LIMIT"); do
  settle || { echo "the window's picture did not settle"; exit 1; }
  alike "$shot" "$references/large-start.png" && break
done
click 173 311
press F1 alt
idle
grep -q "^probe: member at" "$run/out.txt" || { echo "no group member was chosen:"; cat "$run/out.txt"; exit 1; }
settle || { echo "the picture after the choice did not settle"; exit 1; }
cp "$shot" "$run/chosen.png"
point 300 400
xdotool key F4
idle
xdotool mousemove --window "$window" 5 5
changed_from "$run/chosen.png" "F4" || { echo "F4 changed nothing"; status=1; }
# The plot, below the tool bar and inside the frame: the least pixels of
# each part's colour (a plot as shown holds some 1600 of the rings, 500 of
# the ships and 120 of the box).
plot_pixels() {
  convert "$shot" -crop 196x144+24+140 +repage -fill black +opaque "$1" -fill white -opaque "$1" \
    -format "%[fx:round(mean*w*h)]" info:
}
for part in "range rings:#555555:800" "group's ships:#55FFFF:200" "current unit's box:#F3B238:60"; do
  IFS=: read -r name colour least <<<"$part"
  count=$(plot_pixels "$colour")
  if [ "${count:-0}" -lt "$least" ]; then
    echo "the formation window's plot shows no $name: $count pixels of $colour, fewer than $least"
    status=1
  fi
done
convert "$shot" -fill black -draw "rectangle 0,0 639,87" -draw "rectangle 0,134 639,479" \
  -draw "rectangle 0,88 19,133" -draw "rectangle 319,88 639,133" "$shot"
check "$references/large-formation.png"

interrupt
exit "$status"
