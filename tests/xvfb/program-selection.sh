#!/usr/bin/env bash
# tests/xvfb/program-selection.sh PROGRAM DATA REFERENCES: Tessarn3 started in
# a real window without a scenario file, on a copy of the sample data's ready
# INI file (its scenario folder holds the sample ZadadiViv files). The title
# picture must show first: one of six, chosen at random, so the test asks
# only that the first settled picture is not black and not the selection.
# Enter ends it; the title animation's frames must show, then the Scenario
# Selection window as REFERENCES/selection-start.png. A double click on the
# second scenario of the first ZadadiViv ("Still Waters") must open it, its
# load lines reaching the message log as REFERENCES/selection-opened.png
# shows.
# Then Ctrl-C must end the program with exit code 130.
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
references=$3

prepare "$data"
start "$program"

# The title picture, once faded in.
settle || { echo "the title picture did not settle"; exit 1; }
brightness=$(convert "$shot" -format "%[fx:mean]" info: 2>/dev/null)
if ! awk -v b="${brightness:-0}" 'BEGIN { exit !(b > 0.01) }' ||
   { [ -f "$references/selection-start.png" ] && alike "$shot" "$references/selection-start.png"; }; then
  kept="${TESSARN_MISMATCH_DIR:-$PWD/mismatch}"
  mkdir -p "$kept"
  cp "$shot" "$kept/title-taken.png"
  echo "the first picture is no title picture (mean brightness ${brightness:-none}); kept in $kept"
  status=1
fi

# Enter ends the title; the introduction's animation plays, then the
# selection shows. Its frames must be seen: the evening sea of the sample
# animation at (10, 150), a colour neither the title picture nor the
# selection has there (the animation used to be looked for under the INI
# file's spelling of its folder, not found, and skipped).
press Return
SEA_COLOUR="srgb(8,24,81)"
seen_animation=0
for _ in $(seq 40); do
  if [ -n "$WINDOW_SHOT" ]; then
    "$WINDOW_SHOT" settle "$window" "$shot" --stable=0.05 --timeout=5 >/dev/null 2>&1 || continue
  else
    import -window "$window" "$shot" 2>/dev/null || continue
  fi
  if [ "$(convert "$shot" -format '%[pixel:p{10,150}]' info: 2>/dev/null)" = "$SEA_COLOUR" ]; then
    seen_animation=1
    break
  fi
  [ -f "$references/selection-start.png" ] && alike "$shot" "$references/selection-start.png" && break
done
if [ "$seen_animation" = 0 ]; then
  echo "the title animation's frames were not seen:"
  cat "$run/out.txt"
  status=1
fi
# The pointer where the program draws it from its start, the middle of the
# screen: until the first pointer event reaches it, after that where the X
# pointer stands, which a loaded machine may deliver before or after the
# shot.
point 320 240
for _ in $(seq 10); do
  settle || continue
  alike "$shot" "$references/selection-start.png" 2>/dev/null && break
  [ "${TESSARN_UPDATE_REFERENCE:-0}" = 1 ] && sleep 3 && settle && break
done
check "$references/selection-start.png"

# A double click on "Still Waters", the second row. A click chooses the row
# first and the program is let become idle: choosing it reads the
# scenario's description, which on a loaded machine could hold the second
# click of the double click past the double-click time.
point 323 134
xdotool click 1
settle || true
xdotool click --repeat 2 --delay 80 1
for _ in $(seq 10); do
  settle || continue
  alike "$shot" "$references/selection-opened.png" 2>/dev/null && break
  [ "${TESSARN_UPDATE_REFERENCE:-0}" = 1 ] && sleep 3 && settle && break
done
check "$references/selection-opened.png"

interrupt
exit "$status"
