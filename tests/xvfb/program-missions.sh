#!/usr/bin/env bash
# tests/xvfb/program-missions.sh PROGRAM DATA REFERENCES STEP: Tessarn3
# started in a real window on the sample scenario `large`, shown with the
# staff's first message as REFERENCES/large-start.png (the map round the
# message masked, as where the units stand depends on how many steps the
# game has run); then, by STEP:
#   editor   the Mission menu's Edit Mission must open Edit Missions as large-edit-missions.png shows
#            (the unassigned list's rows whitened, its scroll bar masked);
#   airops   Edit Mission, then "~Remove AC" for the first air mission
#            (Varn's first combat air patrol, "Patrol AAW 5", after her four
#            ships' AAW patrols; every aircraft of the side flies a
#            mission, so "~Add AC" has none to offer) must
#            open the air operations window over the mission's aircraft
#            (large-air-operations.png), and "~Cancel" there and
#            "~Cancel" in the editor must close both, leaving the staff's
#            message in front (large-after-cancels.png: the map round the
#            message masked, as the units the editor left selected and
#            where they stand depend on how many steps the game has run).
# Then Ctrl-C must end the program with exit code 130.
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
references=$3
step=$4
# Where the missions list's sixth row (the first air mission), "~Remove
# AC", the air operations window's "~Cancel" and the editor's "~Cancel" lie
# in the window.
mission_x=60
mission_y=164
remove_x=308
remove_y=384
air_cancel_x=558
air_cancel_y=418
editor_cancel_x=548
editor_cancel_y=384
# The map round the staff's message.
around_message_top="0,22 639,99"
around_message_left="0,100 99,479"
around_message_right="400,100 639,479"
around_message_bottom="100,330 400,479"
# The rows and the scroll bar of the editor's unassigned list: the rows'
# text and marks are whitened, so that the list shows as the white list it
# is (a list drawn black stays black), and the scroll bar is masked.
unassigned_rows="411,74 584,261"
unassigned_bar="585,74 600,261"

# mask_round_message: the map round the staff's message blacked out in $shot.
mask_round_message() {
  convert "$shot" -fill black -draw "rectangle $around_message_top" -draw "rectangle $around_message_left" \
    -draw "rectangle $around_message_right" -draw "rectangle $around_message_bottom" "$shot"
}

prepare "$data"
cp "$data/SCENARIO/large.scn" "$run/"
start "$program" -T large.scn
point 5 5
# The game's first steps bring the staff's first message (a new contact);
# the editor lists the missions as they stand then. Wait for it (a slower
# build takes longer to load and step) before the Mission menu's Edit
# Mission. A run that writes the references waits as long (the message
# stays until its Continue): what it writes is the message's picture.
# The map round the message is masked: the player's force drawn there
# stands where the steps run so far have taken it.
for _ in $(seq "$IDLE_LIMIT"); do
  settle || { echo "the window's picture did not settle"; exit 1; }
  mask_round_message
  alike "$shot" "$references/large-start.png" && break
done
check "$references/large-start.png"
cp "$shot" "$run/start.png"

choose "$MENU_MISSION" $((MENU_MISSION + 40)) 48

case "$step" in
  editor)
    # The standing mission's units change as the game's first steps go
    # (how many have run depends on the build's speed): the unassigned
    # list's rows are whitened and its scroll bar masked.
    rows_width=$((584 - 411 + 1))
    rows_height=$((261 - 74 + 1))
    convert "$shot" -region "${rows_width}x${rows_height}+411+74" -fill white +opaque black +region \
      -fill black -draw "rectangle $unassigned_bar" "$shot"
    check "$references/large-edit-missions.png"
    ;;
  airops)
    click "$mission_x" "$mission_y"
    click "$remove_x" "$remove_y"
    check "$references/large-air-operations.png"
    click "$air_cancel_x" "$air_cancel_y"
    click "$editor_cancel_x" "$editor_cancel_y"
    xdotool mousemove --window "$window" 5 5
    settle || { echo "the picture after the two Cancels did not settle"; exit 1; }
    mask_round_message
    check "$references/large-after-cancels.png"
    ;;
  *) echo "no step $step"; exit 1 ;;
esac

interrupt
exit "$status"
