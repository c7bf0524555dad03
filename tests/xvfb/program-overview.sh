#!/usr/bin/env bash
# tests/xvfb/program-overview.sh PROGRAM DATA REFERENCES: Tessarn3 started in
# a real window on the sample scenario `duel`; once the first side is chosen
# in the side set-up window by a double click and the staff's first message
# is closed by its Continue, the overview window must show the map with the
# frigate as REFERENCES/duel-overview.png (the game stands), and Space must
# then make her the current object, with the box round her
# (duel-overview-space.png). Then Ctrl-C must end the program with exit
# code 130.
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
references=$3

prepare "$data"
cp "$data/SCENARIO/duel.scn" "$run/"
start "$program" -T duel.scn
settle || { echo "the window's picture did not settle"; exit 1; }
choose_first_side
point 5 5
settle_pointer || { echo "the window's picture did not settle"; exit 1; }
check "$references/duel-overview.png"

cp "$shot" "$run/overview.png"
for _ in 1 2 3; do
  press space
  changed_from "$run/overview.png" "Space" && break
done
check "$references/duel-overview-space.png"

interrupt
exit "$status"
