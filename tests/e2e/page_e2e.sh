#!/usr/bin/env bash
# End to end: the page the real program shows, compared pixel for pixel with
# velmora-cli render of the same article, face, size and view.
#   page_e2e.sh VELMORA_BINARY VELMORA_CLI WORK_DIR
# At a view LABEL_WIDTH pixels wide, article 1 in David CLM of 20 pixels
# used to end a line with the verse label "(ח)" while its verse began the
# next line; joined to its verse, the label now begins that next line: in a
# render with the label highlighted, its cells reach as far right as any ink
# of their line. Then,
# on a screen of pixel ratio 2 twice as large in device pixels, the first
# size of the window is the same in logical pixels: twice as large in device
# pixels, showing the same page at twice the density.
set -euo pipefail

app=$1
cli=$2
work=$3
. "$(dirname "$0")/e2e_lib.sh"
prepare_work "$work"
unset QT_SCALE_FACTOR

face="David CLM"
size=20
label_width=320
label_bytes=356:359    # "(ח)" in article 1's stored text

# A settings file that skips the first start's font dialog.
settings() {
  export VELMORA_REGISTRY=$1
  printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Velmora]\n"FontName"="%s"\n"FontSize"=dword:%08x\n' \
    "$face" "$size" >"$VELMORA_REGISTRY"
}

# The view inside the screenshot of a main window, as "WIDTH HEIGHT TOP" in
# device pixels: the bar above it ends at the first white pixel of the
# window's left column; the scroll bar is the run of other colours that ends
# the view's first row, which is white (the page's top margin).
view_in() {
  local width height top bar
  read -r width height < <(identify -format '%w %h\n' "$1")
  top=$(convert "$1" -crop "1x${height}+0+0" txt:- |
    awk 'NR > 1 && top == "" && $3 == "#FFFFFF" { top = NR - 2 } END { print top }')
  bar=$(convert "$1" -crop "${width}x1+0+${top}" txt:- |
    awk 'NR > 1 { run = ($3 == "#FFFFFF") ? 0 : run + 1 } END { print run }')
  echo "$((width - bar)) $((height - top)) $top"
}

# shoot WINDOW NAME: $work/NAME.png the view's pixels, its size in $view_w
# and $view_h (device pixels).
shoot() {
  local top
  import -window "$1" "$work/$2-window.png"
  read -r view_w view_h top < <(view_in "$work/$2-window.png")
  convert "$work/$2-window.png" -crop "${view_w}x${view_h}+0+${top}" +repage "$work/$2.png"
}

# same_pixels A B WHAT: fails unless the two pictures are equal.
same_pixels() {
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
  [ "$differing" = "0" ] || fail "$3: $differing pixels differ ($1, $2)"
}

window_size() { xdotool getwindowgeometry "$1" | sed -n 's/ *Geometry: //p'; }

# --- A verse label at the start of its line. -----------------------------------
start_display "$work/xvfb.log"
settings "$work/ratio1.reg"
"$app" >"$work/ratio1.log" 2>&1 &
pids+=("$!")
main=$(window_named "Velmora") || fail "the main window did not appear"
sleep 1
first_size=$(window_size "$main")
shoot "$main" first
read -r _ window_h < <(identify -format '%w %h\n' "$work/first-window.png")
xdotool windowsize --sync "$main" "$((label_width + $(identify -format %w "$work/first-window.png") - view_w))" "$window_h"
sleep 1
shoot "$main" label
[ "$view_w" -eq "$label_width" ] || fail "the view is $view_w pixels wide, not $label_width"
QT_QPA_PLATFORM=offscreen "$cli" render 1 --out "$work/label-render.png" --width "$view_w" \
  --height "$view_h" --font "$face" --size "$size"
same_pixels "$work/label.png" "$work/label-render.png" "the window and velmora-cli render"

# The label's highlighted cells begin their line: nothing of the line lies
# to the right of them.
QT_QPA_PLATFORM=offscreen "$cli" render 1 --out "$work/label-highlight.png" --width "$view_w" \
  --height "$view_h" --font "$face" --size "$size" --highlight "$label_bytes"
read -r label_top label_bottom label_right < <(convert "$work/label-highlight.png" txt:- |
  awk -F'[,: ]+' 'NR > 1 && /#FFFF00/ {
    if (top == "" || $2 < top) top = $2; if ($2 > bottom) bottom = $2; if ($1 > right) right = $1
  } END { print top, bottom, right }')
[ -n "$label_right" ] || fail "the label is not on the page"
line_right=$(convert "$work/label-render.png" \
  -crop "${view_w}x$((label_bottom - label_top + 1))+0+${label_top}" txt:- |
  awk -F'[,: ]+' 'NR > 1 && !/#FFFFFF/ && $1 > right { right = $1 } END { print right }')
[ "$label_right" -ge "$line_right" ] ||
  fail "the label ends at x $label_right, left of its line's start at x $line_right"
stop_display

# --- Pixel ratio 2: the same page, twice as dense. -----------------------------
start_display "$work/xvfb-dense.log" 2048x1536
settings "$work/ratio2.reg"
QT_SCALE_FACTOR=2 "$app" >"$work/ratio2.log" 2>&1 &
pids+=("$!")
main=$(window_named "Velmora") || fail "the main window did not appear at ratio 2"
sleep 1
dense_size=$(window_size "$main")
IFS=x read -r first_w first_h <<<"$first_size"
[ "$dense_size" = "$((2 * first_w))x$((2 * first_h))" ] ||
  fail "at ratio 2 the window is $dense_size, not twice $first_size"
shoot "$main" dense
QT_QPA_PLATFORM=offscreen "$cli" render 1 --out "$work/dense-render.png" --width "$((view_w / 2))" \
  --height "$((view_h / 2))" --font "$face" --size "$size" --scale 2
same_pixels "$work/dense.png" "$work/dense-render.png" "the window at ratio 2 and velmora-cli render"

echo "page e2e: all checks passed"
