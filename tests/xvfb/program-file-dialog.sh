#!/usr/bin/env bash
# tests/xvfb/program-file-dialog.sh PROGRAM DATA REFERENCES STEP: Tessarn3
# started in a real window without a scenario file; once the title has shown,
# Enter leads to the Scenario Selection, whose "~Load File" must open the file
# dialog on the scenario folder (REFERENCES/file-dialog.png; the directory
# field, which names the run's own folder, is masked). Then STEP:
#   cancel  Cancel returns to the selection (file-dialog-cancelled.png);
#   open    a double click on still.scn's row asks for the confirmation of
#           its name (file-dialog-confirm.png), whose "C~ontinue" opens it
#           (file-dialog-opened.png);
#   exit    "&Exit" ends the program with exit code 0.
# Every other step then ends with Ctrl-C and exit code 130.
source "$(dirname "$0")/program-pictures.sh"

program=$1
data=$2
references=$3
step=$4
# Where the controls lie in the program's window (640 by 480).
load_file=(466 411)
still_row=(445 305)
exit_button=(324 369)
cancel=(541 369)
continue_button=(220 370)
# The directory field of the file dialog.
directory_field="183,143 433,167"

prepare "$data"
start "$program"
# The title picture, then Enter: the introduction ends and the selection shows.
settle || { echo "the title picture did not settle"; exit 1; }
press Return
for _ in $(seq 10); do
  settle || continue
  alike "$shot" "$references/selection-start.png" && break
done

click "${load_file[@]}"
convert "$shot" -fill black -draw "rectangle $directory_field" "$shot"
check "$references/file-dialog.png"

case "$step" in
  cancel)
    click "${cancel[@]}"
    check "$references/file-dialog-cancelled.png"
    ;;
  open)
    # A double click on still.scn's row accepts it.
    point "${still_row[@]}"
    xdotool click --repeat 2 --delay 80 1
    settle || { echo "the picture after the double click did not settle"; exit 1; }
    check "$references/file-dialog-confirm.png"
    click "${continue_button[@]}"
    check "$references/file-dialog-opened.png"
    ;;
  exit)
    point "${exit_button[@]}"
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    ended "$IDLE_LIMIT" || { echo "Exit did not end the program"; status=1; }
    if [ "${code:-1}" != 0 ]; then
      echo "Exit ended Tessarn3 with exit code ${code:-none}, not 0:"
      cat "$run/out.txt"
      status=1
    fi
    exit "$status"
    ;;
  *) echo "no step $step"; exit 1 ;;
esac

interrupt
exit "$status"
