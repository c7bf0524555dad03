#!/usr/bin/env bash
# tests/xvfb/program-window.sh PROGRAM DATA REFERENCE SCENARIO [PALETTE [CONFIRM]]: the program in
# a real window on the X display (Xvfb, given by scripts/on-xvfb): Tessarn3
# started with the introduction skipped on a copy of the sample data's ready
# INI file and scenario, in a folder of its own with the RunInWindow option.
# Once its window has shown the loaded scenario, the window's picture is taken
# and compared with the checked-in reference picture REFERENCE: on a mismatch
# the picture taken, the reference and a picture of the differences are kept
# in tests/xvfb/mismatch/ of the build folder and the test fails. Then Ctrl-C
# must end the program with exit code 130. PALETTE, when given, is a palette
# file copied into the run folder as the INI file's palette (default.pal),
# which the program reads at its start (an empty PALETTE: the sample data's
# default.pal).
#
# CONFIRM, when given, is the reference picture of the exit confirmation: once
# the start picture is taken, Alt-X must open it and Enter (its OK) must then
# end the program by itself with exit code 0, in place of Ctrl-C.
#
# What the program tests share is in program-pictures.sh.
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
reference=$3
scenario=$4
palette=${5:-}
confirm=${6:-}

prepare "$data"
cp "$data/SCENARIO/$scenario.scn" "$run/"
[ -z "$palette" ] || cp "$palette" "$run/default.pal"
start "$program" -T "$scenario.scn"

# The picture settles once the scenario is loaded and the screen refreshed.
settle || { echo "the window's picture did not settle"; exit 1; }
check "$reference"

if [ -n "$confirm" ]; then
  cp "$shot" "$run/start.png"
  press x alt
  changed_from "$run/start.png" "Alt-X" || echo "Alt-X changed nothing"
  check "$confirm"
  xdotool key Return
  ended "$IDLE_LIMIT" 
  if [ -n "$pid" ]; then
    echo "Enter on the exit confirmation did not end Tessarn3"
    exit 1
  fi
  if [ "$code" != 0 ]; then
    echo "the exit confirmation ended Tessarn3 with exit code $code, not 0:"
    cat "$run/out.txt"
    status=1
  fi
  exit "$status"
fi

interrupt
exit "$status"
