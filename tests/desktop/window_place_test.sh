#!/usr/bin/env bash
# The main window under a window manager: three starts and closes leave its
# frame where the user put it, to the pixel, and on screen from the first
# start; a window opened maximized returns to that frame; damaged saved
# bounds open within the screen.
#   window_place_test.sh PROGRAM DATA_DIR
set -euo pipefail
program=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x11_session.sh"

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
# A copy of the program with its own cpdat/: the build's settings stay untouched.
mkdir -p "$work/bin/cpdat"
cp "$program" "$work/bin/tesmora"
cp "$data"/dili.ini "$data"/dilipos.ini "$work/bin/cpdat/"
settings="$work/bin/cpdat/cpinit.ini"
start_desktop "$work"

saved() { tr -d '\r' <"$settings" | awk -F= -v k="$1" '/^\[/{s=$0} s=="[winpos]" && $1==k {print $2}'; }
saved_frame() { echo "$(saved left) $(saved top) $(saved width) $(saved height)"; }

start() {
  "$work/bin/tesmora" >"$work/program.log" 2>&1 &
  pid=$!
  started_pids+=($pid)
  win=$(find_window "$pid")
}

# First start: the default bounds are the frame's.
start
wait_frame "$win" "10 10 400 400" "first start"
# The user moves and resizes the window.
wmctrl -i -r "$win" -e 0,300,200,500,450
frame_moved() { ! frame_is "$win" "10 10 400 400"; }
wait_until "the frame to move" frame_moved
placed=$(frame_of "$win")
close_window "$win" "$pid"
[ "$(saved_frame)" = "$placed" ] || fail "saved $(saved_frame), the frame was $placed"

for run in 2 3; do
  start
  wait_frame "$win" "$placed" "start $run"
  close_window "$win" "$pid"
  [ "$(saved_frame)" = "$placed" ] || fail "start $run saved $(saved_frame), expected $placed"
done

# Closed maximized, opened maximized: restored, the window returns to the
# frame it had before, and a close from there saves that frame.
start
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
frame_grown() { ! frame_is "$win" "$placed"; }
wait_until "the window to maximize" frame_grown
close_window "$win" "$pid"
[ "$(saved state)" = 2 ] || fail "closed maximized, saved state $(saved state)"
start
wait_until "the window to open maximized (frame $(frame_of "$win"))" frame_grown
wmctrl -i -r "$win" -b remove,maximized_vert,maximized_horz
wait_frame "$win" "$placed" "restored after opening maximized"
close_window "$win" "$pid"
[ "$(saved_frame)" = "$placed" ] || fail "restored from maximized, saved $(saved_frame), expected $placed"

# Damaged bounds: the whole frame lies on the screen.
printf '[winpos]\r\nleft=10\r\ntop=-500\r\nwidth=-5\r\nheight=99999\r\n' >"$settings"
start
on_screen() {
  local x y w h
  read -r x y w h < <(frame_of "$win")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1600 ] && [ $((y + h)) -le 1000 ] && [ "$h" -gt 300 ]
}
wait_until "the damaged bounds brought on screen (frame $(frame_of "$win"))" on_screen
close_window "$win" "$pid"
echo "PASS: frame $placed kept over three starts"
