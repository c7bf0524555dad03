#!/usr/bin/env bash
# tests/xvfb/program-sides.sh PROGRAM DATA REFERENCES: Tessarn3 started in a
# real window on the sample scenario `duel`, a scenario whose side is still to
# be chosen: the side set-up window must show as
# REFERENCES/duel-side-setup.png; a double click on the second side must
# close it, and the Window menu's Orders must then show that side's orders as
# REFERENCES/duel-second-side-orders.png. Then Ctrl-C must end the program
# with exit code 130.
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
references=$3
# Where the second side's line of the set-up window's list lies in the window.
side_x=60
side_y=177

prepare "$data"
cp "$data/SCENARIO/duel.scn" "$run/"
start "$program" -T duel.scn
# The pointer where the keys are pressed (it shows in the pictures), once the
# program reads the mouse; the picture settles once the scenario is loaded.
point 5 5
settle || { echo "the window's picture did not settle"; exit 1; }
check "$references/duel-side-setup.png"

# A double click on the second side.
cp "$shot" "$run/setup.png"
double_click "$side_x" "$side_y"
settle || { echo "the picture after the double click did not settle"; exit 1; }

cp "$shot" "$run/chosen.png"
choose "$MENU_WINDOW" $((MENU_WINDOW + 40)) 159
check "$references/duel-second-side-orders.png"

interrupt
exit "$status"
