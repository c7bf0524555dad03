#!/usr/bin/env bash
# tests/xvfb/program-missions.sh PROGRAM DATA REFERENCES: Tessarn3 started in
# a real window on the sample scenario `large`; Ctrl-E must open Edit
# Missions as REFERENCES/large-edit-missions.png shows; a click on a mission
# and one on "~Add AC" must open the air operations window over the aircraft
# of the standing mission (large-air-operations.png); "~Cancel" there and
# "~Cancel" in the editor must close both, leaving the staff's message of the
# start in front (large-after-cancels.png). Then Ctrl-C must end the program
# with exit code 0.
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
references=$3
# Where the second mission's row, "~Add AC", the air operations window's
# "~Cancel" and the editor's "~Cancel" lie in the window.
mission_x=100
mission_y=84
add_x=188
add_y=368
air_cancel_x=558
air_cancel_y=418
editor_cancel_x=548
editor_cancel_y=368

# tap X Y: a click of the left button there, held a moment (a bare click
# can fall between two polls of the mouse); the picture is not waited for.
tap() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.3
}

prepare "$data"
cp "$data/SCENARIO/large.scn" "$run/"
start "$program" -T large.scn
sleep 0.5
xdotool mousemove --window "$window" 5 5
settle || { echo "the window's picture did not settle"; exit 1; }
cp "$shot" "$run/start.png"

for _ in 1 2 3; do
  press e ctrl
  settle || { echo "the picture after Ctrl-E did not settle"; exit 1; }
  alike "$shot" "$run/start.png" || break
done
check "$references/large-edit-missions.png"

tap "$mission_x" "$mission_y"
click "$add_x" "$add_y"
check "$references/large-air-operations.png"

tap "$air_cancel_x" "$air_cancel_y"
tap "$editor_cancel_x" "$editor_cancel_y"
xdotool mousemove --window "$window" 5 5
settle || { echo "the picture after the two Cancels did not settle"; exit 1; }
check "$references/large-after-cancels.png"

interrupt
exit "$status"
