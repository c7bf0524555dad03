#!/usr/bin/env bash
# tests/xvfb/program-menus.sh PROGRAM DATA REFERENCES STEP: the program
# started in a real window on the sample scenario `duel`, the first side
# chosen and the staff's first message closed; then, by STEP:
#   file-menu    a click on File must pull its menu down, and Alt-F1 must
#                write a screenshot of it as REFERENCES/duel-file-menu.png;
#   legend       the Window menu's Legend, Symbol Legend must open the symbol
#                legend, screenshot as duel-legend.png;
#   prefs        (PROGRAM is the window tests' probe, started with
#                --open=mapprefs) the first Alt-F1 opens the overview's Map
#                Preferences, the next one must write it as
#                duel-map-preferences.png;
#   compression  keypad + twice from the player's 15 (the game stands after
#                the set-up), then the Game menu's Time Compression must show
#                60 marked (duel-time-compression.png);
#   exit         File, Exit must ask "Exit Tessarn3"
#                (duel-exit-confirmation.png), and its "&Ok" (Enter) must end
#                the program with exit code 0.
# Every step but the last then ends with Ctrl-C and exit code 130.
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
references=$3
step=$4

prepare "$data"
cp "$data/SCENARIO/duel.scn" "$run/"
if [ "$step" = prefs ]; then
  start "$program" --open=mapprefs -T duel.scn
else
  start "$program" -T duel.scn
fi
settle || { echo "the window's picture did not settle"; exit 1; }
choose_first_side
point 5 5
settle_pointer || { echo "the window's picture did not settle"; exit 1; }

case "$step" in
  file-menu)
    click "$MENU_FILE" "$MENU_BAR_Y"
    shoot
    check "$references/duel-file-menu.png"
    ;;
  legend)
    choose "$MENU_WINDOW" $((MENU_WINDOW + 40)) 112 $((MENU_WINDOW + 200)) 112
    shoot
    check "$references/duel-legend.png"
    ;;
  prefs)
    press F1 alt
    idle
    grep -q "^probe: opening" "$run/out.txt" || { echo "Map Preferences was not opened:"; cat "$run/out.txt"; exit 1; }
    settle || { echo "the picture of Map Preferences did not settle"; exit 1; }
    shoot
    check "$references/duel-map-preferences.png"
    ;;
  compression)
    press KP_Add
    idle
    press KP_Add
    choose "$MENU_GAME" $((MENU_GAME + 40)) 48
    check "$references/duel-time-compression.png"
    ;;
  exit)
    choose "$MENU_FILE" $((MENU_FILE + 30)) 164
    check "$references/duel-exit-confirmation.png"
    xdotool key Return
    ended "$IDLE_LIMIT" 
    if [ -n "$pid" ]; then
      echo "File, Exit and Ok did not end Tessarn3"
      exit 1
    fi
    if [ "$code" != 0 ]; then
      echo "File, Exit and Ok ended Tessarn3 with exit code $code, not 0:"
      cat "$run/out.txt"
      exit 1
    fi
    exit "$status"
    ;;
  *) echo "no step $step"; exit 1 ;;
esac

interrupt
exit "$status"
