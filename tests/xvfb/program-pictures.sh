# tests/xvfb/program-pictures.sh: what the tests of the program in a real
# window share, sourced by them: the program started in a folder of its own
# on a copy of the sample data's ready INI file with the RunInWindow option,
# its window found, pictures of it taken once they settle and compared with
# checked-in references.
#
# Nothing here waits a fixed time for the program. The program is started
# with an idle pipe ("--idle-pipe="): before each picture and after each move
# of the pointer, the test asks it whether it has taken and shown all the
# input sent so far, and waits for its answer (idle, with idle_ask,
# tests/xvfb/probe/IdleAsk.cpp, named by TESSARN_IDLE_ASK), however slow the
# machine; only a program that hangs meets the limit, IDLE_LIMIT seconds.
#
# The text cursor blinks in the message log: pictures that differ in no more
# than TOLERANCE pixels (the cursor's cell) count as alike.
#
# Under the sanitizers the leak check is off for the program: the sound
# library's configuration reader, loaded and unloaded by the system's audio
# layer, keeps its allocations to the end (the window tests of tests/app run
# the same start-up with the leak check on).
#
# The pictures come from window_shot (tests/xvfb/probe/WindowShot.cpp, named
# by TESSARN_WINDOW_SHOT), which reads the window from the X server many
# times a second; without it, from ImageMagick's import, which takes half a
# second a picture.
#
# With TESSARN_UPDATE_REFERENCE=1 the pictures taken replace the references.
set -uo pipefail
TOLERANCE=40
WINDOW_SHOT="${TESSARN_WINDOW_SHOT:-}"
[ -z "$WINDOW_SHOT" ] || [ -x "$WINDOW_SHOT" ] || WINDOW_SHOT=""
IDLE_ASK="${TESSARN_IDLE_ASK:-}"
[ -z "$IDLE_ASK" ] || [ -x "$IDLE_ASK" ] || IDLE_ASK=""
# The most seconds the program may take to become idle, or to show its
# window: a program that takes longer hangs.
IDLE_LIMIT=120
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

if [ -z "${DISPLAY:-}" ]; then
  echo "no DISPLAY: the program window test needs an X display (scripts/xvfb.sh starts Xvfb)"
  exit 0
fi
for tool in xdotool import compare convert; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: the program window test cannot run"; exit 0; }
done

run=$(mktemp -d)
pid=""
window=""
started=0
shot="$run/shot.png"
previous="$run/previous.png"
status=0
asked=0
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$run"' EXIT
mkdir -p "$run/options"
: > "$run/options/RunInWindow.opt"

# prepare DATA: the INI file, the mission name lists and the palette file the
# program starts with (default.pal) into the run folder.
prepare() {
  cp "$1/tessarn3.ini" "$run/"
  cp "$1/missnoun.txt" "$1/missadj.txt" "$run/" 2>/dev/null || true
  [ ! -f "$1/default.pal" ] || cp "$1/default.pal" "$run/"
}

# start PROGRAM ARGS...: starts it in the run folder with its idle pipe and
# waits for its window (up to IDLE_LIMIT s), in $window, and for it to be
# idle; its output goes to $run/out.txt.
start() {
  local tries=0
  local program=$1
  shift
  rm -f "$run/idle.fifo"
  mkfifo "$run/idle.fifo"
  set -- "$program" --idle-pipe="$run/idle.fifo" "$@"
  (cd "$run" && exec "$@" > "$run/out.txt" 2>&1) &
  pid=$!
  for _ in $(seq $((IDLE_LIMIT * 10))); do
    window=$(xdotool search --name '^Tessarn3$' 2>/dev/null | head -n 1)
    if [ -n "$window" ]; then
      # Once idle, the program reads the mouse and the keys: a move of the
      # pointer before that would be lost to it.
      started=1
      idle
      return 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
      # A display that refused the program's first connection (many
      # displays start and stop side by side): once more.
      if [ "$tries" = 0 ] && grep -q "no display" "$run/out.txt"; then
        tries=1
        sleep 0.5
        (cd "$run" && exec "$@" > "$run/out.txt" 2>&1) &
        pid=$!
        continue
      fi
      echo "Tessarn3 ended before its window showed:"
      cat "$run/out.txt"
      exit 1
    fi
    sleep 0.1
  done
  echo "no Tessarn3 window"
  cat "$run/out.txt"
  exit 1
}

# idle: asks the program whether it has taken and shown all the input sent
# so far and waits for its answer. A program that ends meanwhile, or gives no
# answer within IDLE_LIMIT seconds, ends the test.
idle() {
  asked=$((asked + 1))
  local answer=0
  if [ -n "$IDLE_ASK" ]; then
    "$IDLE_ASK" "$run/idle.fifo" "$run/out.txt" "$asked" --pid="$pid" --timeout="$IDLE_LIMIT"
    answer=$?
  else
    answer=1
    if timeout "$IDLE_LIMIT" sh -c 'echo "idle $1" > "$2"' sh "$asked" "$run/idle.fifo"; then
      for _ in $(seq $((IDLE_LIMIT * 20))); do
        grep -qx "idle $asked" "$run/out.txt" && { answer=0; break; }
        kill -0 "$pid" 2>/dev/null || { answer=3; break; }
        sleep 0.05
      done
    fi
  fi
  case $answer in
    0) return 0 ;;
    3) echo "Tessarn3 ended while the test waited for it:" ;;
    *) echo "Tessarn3 was not idle within $IDLE_LIMIT s:" ;;
  esac
  cat "$run/out.txt"
  exit 1
}

# Once the program is idle, the window's picture into $shot. The picture
# must then stay alike for a moment: the game's own step (a paused game
# steps once a second) may still open a box after the input was taken.
# False when it never stays alike.
settle() {
  idle
  started=0
  if [ -n "$WINDOW_SHOT" ]; then
    "$WINDOW_SHOT" settle "$window" "$shot" --tolerance="$TOLERANCE" --stable=0.3 --timeout="$IDLE_LIMIT"
    return
  fi
  rm -f "$previous"
  for _ in $(seq $((IDLE_LIMIT * 3))); do
    import -window "$window" "$shot" 2>/dev/null || continue
    if [ -f "$previous" ] && [ "$(compare -metric AE "$shot" "$previous" null: 2>&1)" -le "$TOLERANCE" ]; then
      return 0
    fi
    cp "$shot" "$previous"
  done
  return 1
}

# settle_pointer: settle, after a move of the pointer alone.
settle_pointer() {
  settle
}

# settle_after BEFORE: settle; 3 when the picture is still alike the picture
# BEFORE (the action changed nothing), 1 when it did not settle.
settle_after() {
  settle || return 1
  alike "$shot" "$1" && return 3
  return 0
}

# changed_from BEFORE WHAT: settle_after BEFORE; true when the picture
# changed, false when it stayed as it was (the action was lost). A picture
# that does not settle ends the test, naming WHAT.
changed_from() {
  settle_after "$1"
  case $? in
    0) return 0 ;;
    3) return 1 ;;
  esac
  echo "the picture after $2 did not settle"
  exit 1
}

# alike A B: whether two pictures differ in no more than TOLERANCE pixels.
alike() {
  if [ -n "$WINDOW_SHOT" ]; then
    "$WINDOW_SHOT" alike "$1" "$2" --tolerance="$TOLERANCE" 2>/dev/null
    return
  fi
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" -le "$TOLERANCE" ] 2>/dev/null
}

# alike_but_log A B: whether two pictures are alike outside the message log
# window, whose frame shows whether it is current (which window becomes
# current when another closes is the window manager's choice).
LOG_WINDOW_RECT="0,355 639,479"
alike_but_log() {
  convert "$1" -fill black -draw "rectangle $LOG_WINDOW_RECT" "$run/masked-a.png"
  convert "$2" -fill black -draw "rectangle $LOG_WINDOW_RECT" "$run/masked-b.png"
  alike "$run/masked-a.png" "$run/masked-b.png"
}

# check REFERENCE: compares $shot with the reference (or writes it); a
# mismatch keeps the pictures in the build folder's mismatch/ and marks the
# test failed.
check() {
  local reference=$1
  if [ "${TESSARN_UPDATE_REFERENCE:-0}" = 1 ]; then
    cp "$shot" "$reference"
    echo "reference written: $reference"
    return
  fi
  [ -n "$WINDOW_SHOT" ] && [ -f "$reference" ] && alike "$shot" "$reference" && return
  local differing
  differing=$(compare -metric AE "$shot" "$reference" null: 2>&1)
  if ! [ "$differing" -le "$TOLERANCE" ] 2>/dev/null; then
    local kept="${TESSARN_MISMATCH_DIR:-$PWD/mismatch}"
    mkdir -p "$kept"
    local name
    name=$(basename "$reference" .png)
    cp "$shot" "$kept/$name-taken.png"
    cp "$reference" "$kept/$name-reference.png"
    compare "$shot" "$reference" "$kept/$name-differences.png" 2>/dev/null
    echo "the window differs from $reference in $differing pixels; kept in $kept"
    status=1
  fi
}

# point X Y: the pointer moved there in the window, and the program idle
# after it: it has read the move and drawn the pointer there. It comes from
# a pixel to the right, and the picture near X, Y must change as it comes
# (window_shot after): a move made while the program was still setting up
# its mouse is lost to it, and the pointer stays drawn where it was; the
# move is then made again, as a hand would move the mouse again.
point() {
  local seen=0
  for _ in 1 2 3; do
    xdotool mousemove --window "$window" $(($1 + 1)) "$2" || return 1
    idle
    if [ -z "$WINDOW_SHOT" ]; then
      xdotool mousemove --window "$window" "$1" "$2" || return 1
      idle
      return 0
    fi
    "$WINDOW_SHOT" after "$window" "$1" "$2" --change-wait=5 -- xdotool mousemove --window "$window" "$1" "$2"
    seen=$?
    idle
    [ "$seen" = 0 ] && return 0
  done
  echo "the pointer was not drawn at $1,$2"
}

# move_pointer X Y: the pointer moved there, from a pixel to the right, and
# the program idle after it, with no look at the picture: where no pointer
# is drawn (the title picture), before a key, which goes to the window the
# pointer is in.
move_pointer() {
  xdotool mousemove --window "$window" $(($1 + 1)) "$2" || return 1
  idle
  xdotool mousemove --window "$window" "$1" "$2" || return 1
  idle
}

# press KEYS [MODIFIER]: the pointer into the window (focus follows it: there
# is no window manager), then the keys, with the modifier held a moment.
press() {
  move_pointer 5 5
  if [ -n "${2:-}" ]; then
    xdotool keydown "$2" key "$1"
    sleep 0.5
    xdotool keyup "$2"
  else
    xdotool key "$1"
  fi
}

# click X Y: a click of the left button there must change the picture. The
# button is held a moment, as a hand holds it.
click() {
  cp "$shot" "$run/before.png"
  point "$1" "$2"
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
  changed_from "$run/before.png" "the click at $1,$2" && return 0
  echo "the click at $1,$2 changed nothing"
  status=1
}

# choose BAR_X ITEM_X ITEM_Y [SUB_X SUB_Y]: a click on the title of the menu
# bar at BAR_X drops its menu, a click on the item at (ITEM_X, ITEM_Y) chooses
# it (or, with SUB_X SUB_Y, opens its sub-menu, whose item there is chosen).
choose() {
  click "$1" "$MENU_BAR_Y"
  click "$2" "$3"
  if [ -n "${4:-}" ]; then
    click "$4" "$5"
  fi
}
# The line of the menu bar's titles, and where each title lies.
MENU_BAR_Y=12
MENU_INFO=48
MENU_FILE=95
MENU_GAME=145
MENU_MISSION=205
MENU_WINDOW=273

# rest_on_menu_bar: the Info menu pulled down and closed again by Esc, the
# pointer back in the corner: the main window is current, as after a menu's
# item, so that the picture then is the one a window's closing brings back.
rest_on_menu_bar() {
  click "$MENU_INFO" "$MENU_BAR_Y"
  xdotool key Escape
  point 5 5
  settle || { echo "the picture after the menu closed did not settle"; exit 1; }
}

# choose_first_side: on `duel` just started, the first side (the one the
# side set-up window opens with) accepted by its Accept, and the staff's
# first message closed by its Continue. A click, tried again until the
# picture changes: a double click on the side's row, read late on a loaded
# machine, came as two single clicks that only chose the side.
choose_first_side() {
  click 82 341
  click 173 311
}

# shoot: Alt-F1 must write the next numbered screenshot into the program's
# ScreenShots folder (before the program is idle again); it becomes $shot.
shoot() {
  local before now newest
  before=$(ls "$run/ScreenShots" 2>/dev/null | wc -l)
  point 5 5
  xdotool keydown alt key F1
  sleep 0.5
  xdotool keyup alt
  # The program writes the screenshot as it takes the key: once it is idle
  # the file is there, whole.
  idle
  now=$(ls "$run/ScreenShots" 2>/dev/null | wc -l)
  if [ "$now" -le "$before" ]; then
    echo "Alt-F1 wrote no screenshot"
    exit 1
  fi
  newest=$(ls -t "$run/ScreenShots"/*.PCX | head -n 1)
  convert "$newest" "$shot"
}

# double_click X Y: two clicks of the left button there, each held a moment,
# as a hand does; then the pointer goes back to the corner. The picture is
# not waited for.
double_click() {
  point "$1" "$2"
  # One xdotool for both clicks: two, started apart on a loaded machine,
  # could come too far apart to make a double click.
  xdotool click --repeat 2 --delay 80 1
  xdotool mousemove --window "$window" 5 5
}

# ended SECONDS: waits up to SECONDS for the program to end (a limit only a
# program that hangs meets); its exit code in $code. False when it still
# runs.
ended() {
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      code=$?
      pid=""
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# interrupt: Ctrl-C must end the program with exit code 130, after its
# shutdown.
interrupt() {
  kill -INT "$pid"
  wait "$pid"
  code=$?
  pid=""
  if [ "$code" != 130 ]; then
    echo "Ctrl-C ended Tessarn3 with exit code $code, not 130:"
    cat "$run/out.txt"
    status=1
  fi
}
