#!/usr/bin/env bash
# tests/xvfb/program-dialog.sh PROBE DATA REFERENCES WHAT: the program started
# in a real window on the sample scenario `duel` through the window tests'
# start (tests/xvfb/probe), in which Alt-F1 opens one dialog over the
# player's frigate: WHAT is sensors, threats or reload. The first side is
# chosen in the side set-up window by a double click, the staff's first
# message is closed by its Continue, and Alt-F1 must then show the dialog as
# REFERENCES/duel-WHAT.png. Then Ctrl-C must end the program with exit
# code 130.
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
references=$3
what=$4
prepare "$data"
cp "$data/SCENARIO/duel.scn" "$run/"
start "$program" "--open=$what" -T duel.scn
settle || { echo "the window's picture did not settle"; exit 1; }
choose_first_side
press F1 alt
idle
grep -q "^probe: opening" "$run/out.txt" || { echo "the dialog was not opened:"; cat "$run/out.txt"; exit 1; }
settle || { echo "the picture of the dialog did not settle"; exit 1; }
check "$references/duel-$what.png"

interrupt
exit "$status"
