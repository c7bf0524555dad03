#!/usr/bin/env bash
# tests/xvfb/program-viewer.sh PROGRAM DATA REFERENCES STEP: Tessarn3 started
# in a real window on the sample scenario `still`; the Window menu's Platform
# Database must open the platform database on every ship class, its first row's page shown
# (REFERENCES/still-viewer.png), and then STEP:
#   open       Esc closes it, leaving the program's window as it started;
#   sensors    "Sensors" shows the sensor page, a click on its second row
#              that sensor's (still-viewer-sensors.png, -sensor-row.png);
#   platforms  "Sensors", then "Platforms" brings back the first page
#              (still-viewer-platforms.png: the row chosen, the list not
#              current);
#   weapons    the weapon type button lists the weapons
#              (still-viewer-weapons.png);
#   picture    the fleet carrier's row, then "Picture" opens its picture in a
#              window of its own (still-viewer-picture.png).
# Then Ctrl-C must end the program with exit code 130, the viewer still open
# for every step but the first.
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
references=$3
step=$4
# Where the viewer's controls lie in the program's window (the viewer at
# (20, 40), 600 by 300, on a 640 by 480 screen).
show_all=(73 318)
sensors=(223 318)
picture=(537 318)
weapon_type=(72 278)
second_row=(100 101)
carrier_row=(100 135)

prepare "$data"
cp "$data/SCENARIO/still.scn" "$run/"
start "$program" -T still.scn
if [ "$step" = open ]; then
  # The picture Esc must bring back, with the pointer where the keys are
  # pressed; the picture settles once the scenario is loaded.
  point 5 5
  settle || { echo "the window's picture did not settle"; exit 1; }
  rest_on_menu_bar
else
  settle || { echo "the window's picture did not settle"; exit 1; }
fi
cp "$shot" "$run/start.png"

choose "$MENU_WINDOW" $((MENU_WINDOW + 40)) 66
check "$references/still-viewer.png"

case "$step" in
  open)
    cp "$shot" "$run/open.png"
    for _ in 1 2 3; do
      press Escape
      changed_from "$run/open.png" "Esc" && break
    done
    alike_but_log "$shot" "$run/start.png" || { echo "Esc left the viewer open (or the picture changed)"; status=1; }
    ;;
  sensors)
    click "${sensors[@]}"
    check "$references/still-viewer-sensors.png"
    click "${second_row[@]}"
    check "$references/still-viewer-sensor-row.png"
    ;;
  platforms)
    click "${sensors[@]}"
    # "Platforms" stands where "Show All" stood.
    click "${show_all[@]}"
    check "$references/still-viewer-platforms.png"
    ;;
  weapons)
    click "${weapon_type[@]}"
    check "$references/still-viewer-weapons.png"
    ;;
  picture)
    click "${carrier_row[@]}"
    click "${picture[@]}"
    check "$references/still-viewer-picture.png"
    ;;
  *) echo "no step $step"; exit 1 ;;
esac

interrupt
exit "$status"
