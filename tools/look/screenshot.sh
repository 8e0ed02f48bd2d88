#!/usr/bin/env bash
# Starts the program under Xvfb in a scratch copy of build/bin (so no real
# settings are touched), presses 选号, casts by hand with Enter (布卦) and saves
# a screenshot of the main window with the coloured report.
#   tools/look/screenshot.sh [build folder] [picture.png]
# Needs: xvfb, xdotool, imagemagick (apt-get install xvfb xdotool imagemagick).
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-tesmora.png}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r "$build/bin/." "$scratch/"

# A known place and size for the window, so that 选号 stands at a known point:
# the input panel is the window's right 150 pixels, the button its last row.
width=1000 height=700
printf '[winpos]\r\nleft=0\r\ntop=0\r\nwidth=%d\r\nheight=%d\r\nstate=0\r\n' $width $height \
  > "$scratch/cpdat/cpinit.ini"
button_x=$((width - 75)) button_y=321

cd "$scratch"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c "
  ./tesmora & app=\$!
  sleep 3
  xdotool mousemove $button_x $button_y click 1
  sleep 1.5
  xdotool key Return
  sleep 1.5
  import -window root -crop ${width}x${height}+0+0 '$out'
  kill \$app
"
echo "saved $out"
