#!/usr/bin/env bash
# tests/xvfb/program-windows.sh PROGRAM DATA REFERENCES WINDOW: Tessarn3
# started in a real window on the sample scenario `still`; one item of the
# main window's menus must open WINDOW as REFERENCES/still-WINDOW.png shows:
# Info's About (about) and Tutorial (tutorial), Window's Scenario
# Description (scenario-info), Orders (orders), Game Clock (clock), Unit
# Status (unit-status) and Order of Battle (order-of-battle), and Esc must
# close it, leaving the program's window as it started. With WINDOW
# tutorial-page the tutorial opens on its contents and Page Down must turn
# to its next screen, the first lesson (still-tutorial-turned.png), instead.
# Then Ctrl-C must end the program with exit code 130.
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
references=$3
opened=$4
prepare "$data"
cp "$data/SCENARIO/still.scn" "$run/"
start "$program" -T still.scn
# The pointer where the keys are pressed (it shows in the pictures), once the
# program reads the mouse; the picture settles once the scenario is loaded.
point 5 5
settle || { echo "the window's picture did not settle"; exit 1; }
rest_on_menu_bar
cp "$shot" "$run/start.png"

# open NAME BAR_X ITEM_Y: the item at ITEM_Y of the menu at BAR_X must change
# the picture to REFERENCES/still-NAME.png.
open() {
  choose "$2" $(($2 + 40)) "$3"
  check "$references/still-$1.png"
}

# close NAME: Esc must bring back the picture the program started with, but
# for the message log's frame.
close() {
  cp "$shot" "$run/open.png"
  press Escape
  changed_from "$run/open.png" "Esc" || echo "Esc changed nothing" 
  alike_but_log "$shot" "$run/start.png" && return
  local kept="${TESSARN_MISMATCH_DIR:-$PWD/mismatch}"
  mkdir -p "$kept"
  cp "$shot" "$kept/still-$1-after-esc.png"
  cp "$run/start.png" "$kept/still-$1-start.png"
  echo "Esc left the $1 window open (or the picture changed); kept in $kept"
  status=1
}

case "$opened" in
  about) open about "$MENU_INFO" 30 ;;
  tutorial) open tutorial "$MENU_INFO" 66 ;;
  tutorial-page)
    open tutorial "$MENU_INFO" 66
    press Next
    settle || { echo "the tutorial's picture did not settle after Page Down"; exit 1; }
    check "$references/still-tutorial-turned.png"
    interrupt
    exit "$status"
    ;;
  scenario-info) open scenario-info "$MENU_WINDOW" 177 ;;
  orders) open orders "$MENU_WINDOW" 159 ;;
  clock) open clock "$MENU_WINDOW" 30 ;;
  unit-status) open unit-status "$MENU_WINDOW" 48 ;;
  order-of-battle) open order-of-battle "$MENU_WINDOW" 84 ;;
  *) echo "no window $opened"; exit 1 ;;
esac
close "$opened"

interrupt
exit "$status"
