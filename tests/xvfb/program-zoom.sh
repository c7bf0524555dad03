#!/usr/bin/env bash
# tests/xvfb/program-zoom.sh PROGRAM DATA REFERENCES STEP: Tessarn3 started
# in a real window on the sample scenario `duel`, the first side chosen and
# the staff's first message closed. F10 and a rectangle dragged round the
# frigate in the overview open "Zoom Window 1"; then, by STEP:
#   opened    the new window (REFERENCES/duel-zoom-opened.png);
#   selected  a click on the frigate there must select her
#             (duel-zoom-selected.png);
#   path      the frigate clicked, then F3, two clicks and a double click
#             must give her a path, drawn in both windows (duel-zoom-path.png).
# Each step is a test of its own, so that none runs long on a busy machine;
# the later ones take the earlier pictures only as far as their own steps
# need them. Then Ctrl-C must end the program with exit code 130.
#
# The program runs with a seed of its own: unseeded, the game's generator
# takes the clock's, and the frigate's sonar then finds the submarine at
# her side at its first pass in most runs but not in all (about one in ten
# shows her own symbol and focus pennant where the submarine's contact
# covers them). With the seed the same draws decide every run.
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
references=$3
step=$4
case "$step" in
  opened|selected|path) ;;
  *) echo "no step $step"; exit 1 ;;
esac
# The rectangle dragged in the overview, round the frigate.
drag_from=(250 240)
drag_to=(400 360)
# The frigate in the new zoom window, and the path's points there.
frigate=(155 237)
first_point=(200 200)
second_point=(250 180)
last_point=(290 250)

prepare "$data"
cp "$data/SCENARIO/duel.scn" "$run/"
start "$program" -T --seed=1 duel.scn
settle || { echo "the window's picture did not settle"; exit 1; }
choose_first_side
point 200 200
settle_pointer || { echo "the window's picture did not settle"; exit 1; }

# F10, then the rectangle: the button held while the pointer moves, each
# step taken by the program before the next (so that the outline follows
# it).
xdotool key F10
idle
point "${drag_from[@]}"
xdotool mousedown 1
idle
point 300 300
point "${drag_to[@]}" 
# The release and the move away in one call, as a quick hand makes them:
# the program reads the mouse only after both, and the rectangle must still
# end where the button came up, not in the corner the pointer went to.
xdotool mouseup 1 mousemove --window "$window" 5 5
settle || { echo "the picture after the rectangle did not settle"; exit 1; }
if [ "$step" = opened ]; then
  check "$references/duel-zoom-opened.png"
  interrupt
  exit "$status"
fi

click "${frigate[@]}"
# Away and settled before the path's clicks too, as a hand would be: the
# path's first click must not pass for the second of a double click.
point 5 5
settle_pointer || { echo "the picture after the frigate's click did not settle"; exit 1; }
if [ "$step" = selected ]; then
  check "$references/duel-zoom-selected.png"
  interrupt
  exit "$status"
fi

point "${first_point[@]}"
xdotool key F3
idle
click "${first_point[@]}"
click "${second_point[@]}"
double_click "${last_point[@]}"
settle || { echo "the picture after the path did not settle"; exit 1; }
check "$references/duel-zoom-path.png"

interrupt
exit "$status"
