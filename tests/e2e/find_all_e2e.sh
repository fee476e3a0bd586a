#!/usr/bin/env bash
# End to end: Find All under Xvfb, as a reader uses it.
#   find_all_e2e.sh VELMORA_BINARY VELMORA_CLI WORK_DIR
# The reader starts on article 1. Alt+F3 opens the search dialog; a word is
# typed with the desktop's keyboard in Hebrew letters and the All button
# pressed (Tab to it, Space). The list opens titled with the number of hits
# that velmora-cli search --count gives, the hits marked in yellow. A click
# on the third hit's row closes the list and shows that hit in the
# main window, highlighted in yellow; at exit the settings file holds that
# hit's article, as velmora-cli search --limit 3 lists it. The list's
# picture is kept as WORK_DIR/find-all.png.
set -euo pipefail

app=$1
cli=$2
work=$3
. "$(dirname "$0")/e2e_lib.sh"
prepare_hebrew_reader "$work"

word="החיים"
count=$("$cli" search "$word" --count)
third_article=$("$cli" search "$word" --limit 3 | tail -n 1 | cut -d ' ' -f 1)
first_section=$("$cli" search "$word" --count-by-section | head -n 1 | cut -f 2)
[ "$first_section" -ge 3 ] || fail "'$word' has $first_section hits in its first section, not 3"

start_display "$work/xvfb.log"

# The middle of the third hit's row in picture $1 of the list: the cursor's
# band (#B0D8F0) marks the first hit's row, and the first section holds the
# first three hits, so the third is two rows below. Prints "x y".
third_hit_row() {
  convert "$1" txt:- | grep -i '#B0D8F0' | sed 's/[:,]/ /g' |
    awk 'NR == 1 { top = $2; bottom = $2; left = $1; right = $1 }
         { if ($2 < top) top = $2; if ($2 > bottom) bottom = $2;
           if ($1 < left) left = $1; if ($1 > right) right = $1 }
         END { if (NR) printf "%d %d", (left + right) / 2, top + 2.5 * (bottom - top + 1) }'
}

"$app" >"$work/reader.log" 2>&1 &
reader=$!
pids+=("$reader")
main=$(window_named Velmora) || fail "the main window did not appear"
focus "$main"

keys alt+F3
dialog=""
for _ in $(seq 100); do
  dialog=$(velmora_windows | grep -v -x "$main" | tail -n 1 || true)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "Alt+F3 did not open the search dialog"
focus "$dialog"
xdotool type --delay 200 "$word"
sleep 0.5
keys Tab space

list=$(window_named "Find All: $count hits") ||
  fail "no list titled with the $count hits of velmora-cli search --count"
focus "$list"
sleep 0.5
import -window "$list" "$work/find-all.png"
read -r x y <<<"$(third_hit_row "$work/find-all.png")"
[ -n "${x:-}" ] || fail "the list shows no cursor on its first hit"
[ "$(count_colour "$work/find-all.png" '#FFFF00')" -gt 100 ] || fail "the list marks no hit"
xdotool mousemove --window "$list" "$x" "$y" click 1
sleep 1
xdotool search --onlyvisible --name '^Find All' >/dev/null 2>&1 && fail "the click left the list open"

import -window "$main" "$work/hit.png"
[ "$(count_colour "$work/hit.png" '#FFFF00')" -gt 100 ] || fail "no highlighted hit in the main window"

focus "$main"
keys ctrl+q
expect_exit_ok "$reader" "the reader"
[ "$(registry_value Lesson)" = "$(printf 'dword:%08x' "$third_article")" ] ||
  fail "Lesson is $(registry_value Lesson), not article $third_article"
echo "find all end to end: passed"
