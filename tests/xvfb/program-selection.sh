#!/usr/bin/env bash
# tests/xvfb/program-selection.sh PROGRAM DATA REFERENCES: Tessarn3 started in
# a real window without a scenario file, on a copy of the sample data's ready
# INI file (its scenario folder holds the sample ZadadiViv files). The title
# picture must show first, one of the six: it must match one of
# REFERENCES/title-*.png. Enter ends it; then the Scenario Selection window
# must show as REFERENCES/selection-start.png. A double click on the first
# scenario of the first ZadadiViv ("Still Waters") must open it, its load
# lines reaching the message log as REFERENCES/selection-opened.png shows.
# Then Ctrl-C must end the program with exit code 0.
#
# The title is chosen at random: with TESSARN_UPDATE_REFERENCE=1 a title that
# matches none of the references is kept as the next title-N.png (run it
# until all six are there).
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
references=$3

prepare "$data"
start "$program"

# The title picture, once faded in.
settle || { echo "the title picture did not settle"; exit 1; }
matched=""
for title in "$references"/title-*.png; do
  [ -f "$title" ] && alike "$shot" "$title" && matched=$title && break
done
if [ -z "$matched" ]; then
  if [ "${TESSARN_UPDATE_REFERENCE:-0}" = 1 ]; then
    n=1
    while [ -f "$references/title-$n.png" ]; do n=$((n + 1)); done
    cp "$shot" "$references/title-$n.png"
    echo "reference written: $references/title-$n.png"
  else
    kept="${TESSARN_MISMATCH_DIR:-$PWD/mismatch}"
    mkdir -p "$kept"
    cp "$shot" "$kept/title-taken.png"
    echo "the first picture is none of the title pictures; kept in $kept"
    status=1
  fi
fi

# Enter ends the title; the introduction's animation plays, then the
# selection shows.
press Return
for _ in $(seq 10); do
  settle || continue
  alike "$shot" "$references/selection-start.png" 2>/dev/null && break
  [ "${TESSARN_UPDATE_REFERENCE:-0}" = 1 ] && sleep 3 && settle && break
done
check "$references/selection-start.png"

# A double click on "Still Waters": two clicks, each held a moment (a bare
# click can fall between two polls of the mouse).
xdotool mousemove --window "$window" 323 117
sleep 0.3
for _ in 1 2; do
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.1
done
for _ in $(seq 10); do
  settle || continue
  alike "$shot" "$references/selection-opened.png" 2>/dev/null && break
  [ "${TESSARN_UPDATE_REFERENCE:-0}" = 1 ] && sleep 3 && settle && break
done
check "$references/selection-opened.png"

interrupt
exit "$status"
