#!/usr/bin/env bash
# End-to-end checks of the real window under a private Xvfb:
#   window_e2e.sh CASE TAMSORIX TAMSORIX_CLI CLOSE_WINDOW MAKE_FULL_MAP
# CASE is one of map-window, test-window, menu-3d, palette-window, close-box, exit-menu,
# help-topics, help-beside-dialog, keys, drag, scaled, palette-dialog-mouse, group-manager,
# no-gl, no-display, help-without-display, offscreen, wall-sector-editor, sprite-editor, tile-chooser, undo-redo,
# installed, con-optimiser, patch-dialog, map-load-error, map-reports, save-where-loaded, textured-3d, tiles-window.
# installed also needs TAMSORIX_CMAKE (the cmake program) and TAMSORIX_BUILD_DIR, and checks the
# manual pages when TAMSORIX_MAN is ON.
set -euo pipefail
case_name=$1
tamsorix=$(realpath "$2")
cli=$(realpath "$3")
close_window=$(realpath "$4")
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
make_full_map=${5:+$(realpath "$5")}

work=$(mktemp -d)
# Autosaves go to a state folder of the case's own.
export XDG_STATE_HOME="$work/state"
xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -f "$work/shot.png" ]; then echo "last screenshot colours:" >&2; colours | head -12 >&2; fi
  exit 1
}

# A private X server; it tells its display number on a pipe when ready.
exec 3<> <(:)
Xvfb -displayfd 3 -screen 0 2048x1536x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 10 display_number <&3 || fail "Xvfb did not start"
export DISPLAY=":$display_number"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export ASAN_OPTIONS=detect_leaks=0

# The colours of the window's 448 x 448 area at (0, 0): "count r g b" lines.
colours() {
  convert "$work/shot.png" -crop 448x448+0+0 -format %c histogram:info:- |
    sed -E 's/^ *([0-9]+): \( *([0-9]+), *([0-9]+), *([0-9]+).*/\1 \2 \3 \4/'
}
count_of() {  # r g b
  colours | awk -v r="$1" -v g="$2" -v b="$3" '$2==r && $3==g && $4==b {n+=$1} END {print n+0}'
}
grass() {  # dark to bright green, nothing else in it
  colours | awk '$2==0 && $4==0 && $3>=50 && $3<=140 {n+=$1} END {print n+0}'
}
# Takes screenshots until the predicate holds (10 s at most).
wait_for() {
  local what=$1
  shift
  for _ in $(seq 1 100); do
    import -window root "$work/shot.png" 2>/dev/null || true
    if [ -f "$work/shot.png" ] && "$@"; then return 0; fi
    sleep 0.1
  done
  fail "$what"
}

# The first visible window whose name matches (30 s at most: a loaded
# machine may take long to start the program with a full map). Searched
# again and again rather than with --sync: a window that closes during a
# search makes xdotool fail with an X error.
find_window() {  # name pattern [more xdotool search options]
  local name=$1 id
  shift
  for _ in $(seq 1 300); do
    id=$(xdotool search --onlyvisible "$@" --name "$name" 2>/dev/null | head -1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

start_app() {
  (cd "$work/run" && exec "$tamsorix") >"$work/out.txt" 2>"$work/err.txt" &
  app_pid=$!
  window=$(find_window '^Tamsorix v2\.1 - ') || fail "no window"
  [ -n "$window" ] || fail "no window"
}

# A digest of where the pixels of one colour lie.
expect_exit_zero() {  # what ended it
  for _ in $(seq 1 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "still running after $1"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "exit code $status after $1"
}

where() {  # colour
  convert "$work/shot.png" -crop 448x448+0+0 +repage -fill black +opaque "$1" -format %# info:
}

# Waits (10 s at most) until a command succeeds, without screenshots.
wait_until() {
  local what=$1
  shift
  for _ in $(seq 1 100); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  fail "$what"
}
shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
not_shown() { ! shown "$1"; }
# Whether a drop-down menu of the program is on the screen with its left
# edge right of x.
menu_open_right_of() {
  local id x
  for id in $(xdotool search --onlyvisible --pid "$app_pid" '' 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DROPDOWN_MENU || continue
    x=$(xwininfo -id "$id" | awk '/Absolute upper-left X:/ {print $4}')
    [ "$x" -gt "$1" ] && return 0
  done
  return 1
}
# "X Y WIDTH HEIGHT" of a window on the screen.
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# The Window menu (Alt+W), then its item with this access key.
window_menu() {  # key
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers alt+w
  sleep 0.3
  xdotool key "$1"
}

# Palette > Open > Default, then Window > Switch to Palette Window.
open_palette_window() {
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers alt+p
  sleep 0.3
  xdotool key o
  sleep 0.3
  xdotool key d
  sleep 0.3
  xdotool key --clearmodifiers alt+w
  sleep 0.3
  xdotool key p
}
colours_in() {  # height y: unique colours in a band of the view
  convert "$work/shot.png" -crop "448x$1+0+$2" +repage -format %k info:
}
palette_shown() { [ "$(colours_in 100 4)" -gt 150 ] && [ "$(colours_in 100 344)" -gt 150 ]; }
# Help, Help Topics: the help window opens at the contents.
help_contents_shown() {
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers alt+h
  sleep 0.3
  xdotool key h
  find_window '^Tamsorix Help - Tamsorix Help Topics$' >/dev/null || fail "no help window at the contents"
}

# Clicks a dialog's control at (X, Y) in the dialog units of a template
# W x H units large, scaled by the dialog's size in pixels.
click_du() {  # window W H X Y
  local width height
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(WIDTH|HEIGHT)=')"
  width=$WIDTH
  height=$HEIGHT
  xdotool mousemove --window "$1" $(($4 * width / $2)) $(($5 * height / $3)) click 1
}

# Opens an Edit menu entry by its access key and waits for the dialog titled $2.
open_editor() {  # key title
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers alt+e
  sleep 0.3
  xdotool key "$1"
  dialog=$(find_window "^$2\$") || fail "no dialog '$2'"
  [ -n "$dialog" ] || fail "no dialog '$2'"
}

# OK by Enter, then File, Save; waits until `map show` reads the line back.
ok_save_and_expect() {  # record index line
  xdotool key Return
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --pid "$app_pid" --name "^$dialog_title\$" >/dev/null 2>&1 || break
    sleep 0.1
  done
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers alt+f
  sleep 0.3
  xdotool key s
  for _ in $(seq 1 100); do
    if "$cli" map show "$work/run/e1l1.map" "$1" "$2" 2>/dev/null | grep -qx "$3"; then return 0; fi
    sleep 0.1
  done
  fail "map show $1 $2 has no line '$3': $("$cli" map show "$work/run/e1l1.map" "$1" "$2" 2>&1 | tr '\n' ' ')"
}

map_shown() { [ "$(count_of 255 0 0)" -gt 10 ] && [ "$(count_of 255 255 255)" -gt 10 ]; }
map_3d_shown() { [ "$(count_of 255 0 0)" -eq 0 ] && [ "$(count_of 255 255 0)" -eq 0 ] && [ "$(count_of 255 255 255)" -gt 10 ]; }
test_scene_shown() { [ "$(grass)" -gt 5000 ]; }

# A dialog or message box of the program by its title: found, given the
# focus (no window manager gives it).
open_dialog() {  # title pattern
  dialog=$(find_window "$1" --all --pid "$app_pid") || fail "no window titled $1"
  [ -n "$dialog" ] || fail "no window titled $1"
  xdotool windowfocus --sync "$dialog"
}
gone() {  # window [tenths of a second]: no longer shown (5 s at most)
  for _ in $(seq 1 "${2:-50}"); do
    xdotool search --onlyvisible --pid "$app_pid" --name '.' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}
answer_box() {  # title pattern, key; again while a box just shown has not taken it
  local box
  box=$(find_window "$1" --all --pid "$app_pid") || fail "no message box titled $1"
  for _ in $(seq 1 10); do
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key "$2"
    gone "$box" 5 && return 0
  done
  fail "the box titled $1 did not take $2"
}
# Types a path into the file dialog titled $1 and confirms it.
choose_file() {  # title, path
  local box
  box=$(find_window "^$1\$") || fail "no $1 dialog"
  xdotool windowfocus --sync "$box"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 2 "$2"
  xdotool key Return
  wait_until "the $1 dialog closed" not_shown "^$1\$"
}
wait_for_file() {
  for _ in $(seq 1 100); do
    [ -f "$1" ] && return 0
    sleep 0.1
  done
  fail "no file $1"
}

mkdir -p "$work/run"
case "$case_name" in
  map-window)
    "$cli" sample "$work/run" >/dev/null
    start_app
    wait_for "the map window with its red and white outlines" map_shown
    geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$geometry" = "448x448" ] || fail "outer size $geometry, not 448x448"
    ;;
  test-window)
    start_app
    wait_for "the test scene's grass" test_scene_shown
    [ "$(count_of 255 255 255)" -eq 0 ] || fail "white outlines in the test window"
    visible=$(xdotool search --onlyvisible --pid "$app_pid" --name '.' 2>/dev/null | wc -l)
    [ "$visible" -eq 1 ] || fail "$visible windows shown (a message box?)"
    ;;
  menu-3d)
    "$cli" sample "$work/run" >/dev/null
    start_app
    wait_for "the map window" map_shown
    # "Switch to &3D Map Window".
    window_menu 3
    wait_for "the 3D map window: white outlines, no red, no crosshair" map_3d_shown
    ;;
  textured-3d)
    # Window > Textures in 3D on the sample and its tiles: a picture of many
    # colours, the setting written; off again, the wire frame as it was.
    "$cli" sample "$work/run" >/dev/null
    export XDG_CONFIG_HOME="$work/config"
    start_app
    wait_for "the map window" map_shown
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+w
    sleep 0.3
    xdotool key 3
    wait_for "the 3D map window's wire frame" map_3d_shown
    wire=$(where "#FFFFFF")
    wire_band=$(colours_in 150 60)
    xdotool key --clearmodifiers alt+w
    sleep 0.3
    xdotool key x
    # The upper half of the view, below the menus (the eye stands on the
    # sample's floor: its walls and ceiling show above the horizon).
    many_colours() { [ "$(colours_in 150 60)" -gt $((wire_band + 8)) ]; }
    wait_for "the textured 3D view: many colours above the horizon (the wire frame has $wire_band)" many_colours
    wait_until "textured-3d = yes in the settings file" grep -qx "textured-3d = yes" "$work/config/tamsorix/settings.conf"
    xdotool key --clearmodifiers alt+w
    sleep 0.3
    xdotool key x
    same_wire() { map_3d_shown && [ "$(where "#FFFFFF")" = "$wire" ]; }
    wait_for "the wire frame again, pixel for pixel" same_wire
    grep -qx "textured-3d = no" "$work/config/tamsorix/settings.conf" || fail "textured-3d = no not written"
    ;;
  close-box)
    start_app
    wait_for "the first frame" test_scene_shown
    "$close_window" "$window"
    expect_exit_zero "the close box"
    ;;
  exit-menu)
    start_app
    wait_for "the first frame" test_scene_shown
    xdotool windowfocus --sync "$window"
    # File menu (Alt+F), then "E&xit".
    xdotool key --clearmodifiers alt+f
    sleep 0.3
    xdotool key x
    expect_exit_zero "Exit"
    ;;
  help-topics)
    # The help file beside the program opens at its contents.
    start_app
    wait_for "the first frame" test_scene_shown
    help_contents_shown
    ;;
  installed)
    # cmake --install into a fresh prefix whose name holds a space: the two
    # programs, the help file in the shared data folder, a valid desktop
    # entry and our icon. The window started by the entry's command line
    # finds its help file there.
    [ -n "${TAMSORIX_CMAKE:-}" ] && [ -n "${TAMSORIX_BUILD_DIR:-}" ] || fail "TAMSORIX_CMAKE and TAMSORIX_BUILD_DIR are not set"
    prefix="$work/installed prefix"
    bash "$scripts/../testsupport/install_aside.sh" "$TAMSORIX_CMAKE" "$TAMSORIX_BUILD_DIR" "$prefix" >"$work/install.txt" 2>&1 ||
      fail "install: $(cat "$work/install.txt")"
    for program in tamsorix tamsorix-cli; do [ -x "$prefix/bin/$program" ] || fail "no bin/$program"; done
    [ "$(ls "$prefix/bin")" = "$(printf 'tamsorix\ntamsorix-cli')" ] || fail "bin/ holds $(ls "$prefix/bin")"
    [ -f "$prefix/share/tamsorix/tamsorix.hlp" ] || fail "no share/tamsorix/tamsorix.hlp"
    if [ "${TAMSORIX_MAN:-OFF}" = ON ]; then
      for program in tamsorix tamsorix-cli; do
        gzip -t "$prefix/share/man/man1/$program.1.gz" 2>/dev/null || fail "no gzipped share/man/man1/$program.1.gz"
      done
    fi
    "$prefix/bin/tamsorix-cli" sample "$work/cli-sample" >/dev/null || fail "the installed tamsorix-cli does not run"
    entry="$prefix/share/applications/tamsorix.desktop"
    desktop-file-validate "$entry" >"$work/validate.txt" 2>&1 || fail "desktop entry: $(cat "$work/validate.txt")"
    grep -qx 'Icon=tamsorix' "$entry" || fail "the entry names another icon"
    rsvg-convert -w 64 -h 64 "$prefix/share/icons/hicolor/scalable/apps/tamsorix.svg" -o "$work/icon.png" || fail "the icon does not render"
    [ "$(convert "$work/icon.png" -format %k info:)" -gt 8 ] || fail "the icon is nearly empty"
    # The command line as a desktop starts it: string escapes undone, then
    # the quoting of the Exec key (the same as the shell's double quotes).
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    exec_line=${exec_line//\\\\/\\}
    eval "exec_words=($exec_line)"
    [ "${#exec_words[@]}" -eq 1 ] && [ "${exec_words[0]}" = "$prefix/bin/tamsorix" ] || fail "Exec=$exec_line"
    tamsorix=${exec_words[0]}
    start_app
    wait_for "the first frame" test_scene_shown
    help_contents_shown
    ;;
  keys)
    # "=" steps to the next sector: the red outline moves.
    "$cli" sample "$work/run" >/dev/null
    start_app
    wait_for "the map window" map_shown
    before=$(where "#FF0000")
    xdotool windowfocus --sync "$window"
    xdotool key equal
    moved() { [ "$(count_of 255 0 0)" -gt 0 ] && [ "$(where "#FF0000")" != "$before" ]; }
    wait_for "the red outline on the next sector" moved
    ;;
  drag)
    # A left drag across the plan moves every outline.
    "$cli" sample "$work/run" >/dev/null
    start_app
    wait_for "the map window" map_shown
    before=$(where "#FFFFFF")
    xdotool mousemove --window "$window" 40 400 mousedown 1 mousemove --window "$window" 80 380 mousemove --window "$window" 120 360 mouseup 1
    xdotool mousemove 1000 700
    dragged() { [ "$(count_of 255 255 255)" -gt 10 ] && [ "$(where "#FFFFFF")" != "$before" ]; }
    wait_for "the plan moved by the drag" dragged
    ;;
  scaled)
    # At a scale factor of 2 the framebuffer has twice the pixels each way:
    # the view still fills it (the crosshair spans the whole width).
    "$cli" sample "$work/run" >/dev/null
    export QT_SCALE_FACTOR=2
    start_app
    crosshair_spans() {
      [ "$(convert "$work/shot.png" -crop 896x896+0+0 +repage -fill black +opaque "#FFFF00" -trim -format %w info: 2>/dev/null)" = 896 ]
    }
    wait_for "the crosshair across the whole scaled view" crosshair_spans
    geometry=$(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
    [ "$geometry" = "896x896" ] || fail "size $geometry, not 896x896"
    ;;
  palette-window)
    # Palette > Open > Default loads the sample's own colour files; Window >
    # Switch to Palette Window then shows the palette above and the lookup
    # table below, each a grid of many colours.
    "$cli" sample "$work/run" >/dev/null
    start_app
    wait_for "the map window" map_shown
    open_palette_window
    wait_for "both grids of the palette window" palette_shown
    visible=$(xdotool search --onlyvisible --pid "$app_pid" --name '.' 2>/dev/null | wc -l)
    [ "$visible" -eq 1 ] || fail "$visible windows shown (a message box?)"
    ;;
  tiles-window)
    # Window > Switch to Tiles Window shows the grid of cells; a typed number
    # and Return take it to the sample's walls and floors, in the many colours
    # of its palette (loaded without a word).
    "$cli" sample "$work/run" >/dev/null
    start_app
    wait_for "the map window" map_shown
    window_menu i
    grid_shown() { [ "$(count_of 38 38 43)" -gt 20000 ]; }
    wait_for "the grid of cells" grid_shown
    xdotool type 191
    xdotool key Return
    # The bricks of wall tile 191: red, not grey.
    bricks_shown() { [ "$(colours | awk '$2 - $3 > 80 && $2 - $4 > 80 {n += $1} END {print n + 0}')" -gt 1000 ]; }
    wait_for "the sample's red bricks" bricks_shown
    visible=$(xdotool search --onlyvisible --pid "$app_pid" --name '.' 2>/dev/null | wc -l)
    [ "$visible" -eq 1 ] || fail "$visible windows shown (a message box?)"
    ;;
  palette-dialog-mouse)
    # A right click on the top grid opens the base palette browser inside the
    # press: the browser takes mouse clicks (its "Underwater" box redraws the
    # grid with palette 1), it opens beside the window it changes, and once
    # it is closed a click on the menu bar opens the menu.
    "$cli" sample "$work/run" >/dev/null
    start_app
    wait_for "the map window" map_shown
    open_palette_window
    wait_for "both grids of the palette window" palette_shown
    upper() { convert "$work/shot.png" -crop 448x80+0+30 +repage -format %# info:; }
    xdotool mousemove --window "$window" 100 60 click 3
    browser=$(find_window '^Base Palette Selection$') || fail "no browser"
    read -r bx by bw bh < <(geometry_of "$browser")
    [ "$bx" -ge 448 ] || fail "the browser at x $bx covers the palette window"
    import -window root "$work/shot.png"
    before=$(upper)
    # The template is 240 x 100 dialog units: "Underwater" at (7, 20), OK at (183, 79).
    xdotool mousemove $((bx + bw * 30 / 240)) $((by + bh * 25 / 100)) click 1
    changed() { [ "$(upper)" != "$before" ]; }
    wait_for "the top grid in palette 1 after a click on Underwater" changed
    xdotool mousemove $((bx + bw * 208 / 240)) $((by + bh * 86 / 100)) click 1
    wait_until "the browser closed by a click on OK" not_shown '^Base Palette Selection$'
    menu_open_right_of -1 && fail "a menu open before the click on the menu bar"
    xdotool mousemove --window "$window" 15 8 click 1
    wait_until "the File menu open after a click on the menu bar" menu_open_right_of -1
    ;;
  help-beside-dialog)
    # Help asked for in an open dialog shows in a window of its own that
    # takes keys while the dialog is open and closes with Escape or its
    # close box; the dialog stays open meanwhile.
    start_app
    wait_for "the first frame" test_scene_shown
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+e
    sleep 0.3
    xdotool key o
    dialog=$(find_window '^Optimisation processor$') || fail "no dialog"
    xdotool windowfocus --sync "$dialog"
    xdotool key F1
    help=$(find_window '^Tamsorix Help') || fail "no help window over the dialog"
    first=$(xdotool getwindowname "$help")
    xdotool windowfocus --sync "$help"
    xdotool key Down
    moved_on() { [ "$(xdotool getwindowname "$help")" != "$first" ]; }
    wait_until "the help window taking a key while the dialog is open (still '$first')" moved_on
    xdotool key Escape
    wait_until "the help window closed by Escape" not_shown '^Tamsorix Help'
    shown '^Optimisation processor$' || fail "the dialog closed with the help window"
    xdotool windowfocus --sync "$dialog"
    xdotool key F1
    help=$(find_window '^Tamsorix Help') || fail "no help window the second time"
    "$close_window" "$help"
    wait_until "the help window closed by its close box" not_shown '^Tamsorix Help'
    shown '^Optimisation processor$' || fail "the dialog closed with the help window"
    ;;
  group-manager)
    # File > Group file manager: New, two files added by each method, then
    # everything extracted into a folder and compared byte for byte.
    mkdir -p "$work/run/src" "$work/run/out"
    head -c 9000000 /dev/urandom >"$work/run/src/BIG.ART"  # more than one copy block
    head -c 5000 /dev/urandom >"$work/run/src/SOUND.VOC"
    printf 'map' >"$work/run/src/E1L1.MAP"
    printf 'actor' >"$work/run/src/GAME.CON"
    group="$work/run/NEW.GRP"
    start_app
    wait_for "the first frame" test_scene_shown
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+f
    sleep 0.3
    xdotool key g
    dialog=$(find_window '^Group file manager$') || fail "no group file manager"
    read -r _ _ dw dh < <(geometry_of "$dialog")
    press() {  # a control's x y w h in dialog units (the template is 304 x 224)
      xdotool mousemove --window "$dialog" $((($1 + $3 / 2) * dw / 304)) $((($2 + $4 / 2) * dh / 224)) click 1
    }
    size_is() {  # file bytes
      for _ in $(seq 1 100); do
        [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ] && return 0
        sleep 0.1
      done
      fail "$1 is $(stat -c %s "$1" 2>/dev/null) bytes, not $2"
    }
    press 152 32 48 16 # New
    choose_file "Save As" "$group"
    size_is "$group" 16
    length=16
    for method in "144 168 36 12" "144 188 36 12"; do
      press $method
      for name in $([ "$method" = "144 168 36 12" ] && echo BIG.ART SOUND.VOC || echo E1L1.MAP GAME.CON); do
        press 152 144 48 16 # Add file
        choose_file "Open" "$work/run/src/$name"
        length=$((length + 16 + $(stat -c %s "$work/run/src/$name")))
        size_is "$group" "$length"
      done
    done
    press 144 104 152 28 # the destination field
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 2 "$work/run/out"
    press 152 84 48 16 # Extract file, with nothing selected
    question=$(find_window '^No files have been selected$') || fail "no extract-all question"
    xdotool windowfocus --sync "$question"
    xdotool key Return
    # A file can reach its full length (its room reserved) before its bytes
    # are in: wait until each is the same as its source, and until nothing
    # but the four entries is left in the folder (no temporary file).
    same_as() {  # extracted source
      for _ in $(seq 1 200); do
        cmp -s "$2" "$1" && return 0
        sleep 0.1
      done
      fail "$1 extracted differs from its source"
    }
    for name in BIG.ART SOUND.VOC E1L1.MAP GAME.CON; do
      same_as "$work/run/out/$name" "$work/run/src/$name"
    done
    for _ in $(seq 1 100); do
      [ "$(ls -A "$work/run/out" | sort | tr '\n' ' ')" = "BIG.ART E1L1.MAP GAME.CON SOUND.VOC " ] && break
      sleep 0.1
    done
    [ "$(ls -A "$work/run/out" | sort | tr '\n' ' ')" = "BIG.ART E1L1.MAP GAME.CON SOUND.VOC " ] ||
      fail "the destination holds: $(ls -A "$work/run/out" | tr '\n' ' ')"
    "$cli" grp list "$group" >"$work/list.txt"
    [ "$(cut -d' ' -f1 "$work/list.txt" | tr '\n' ' ')" = "BIG.ART SOUND.VOC E1L1.MAP GAME.CON " ] || fail "entries: $(cat "$work/list.txt")"
    press 152 56 48 16 # Close
    wait_until "the group file manager closed" not_shown '^Group file manager$'
    "$close_window" "$window"
    expect_exit_zero "the close box"
    ;;
  window-shot)
    # The screenshot scripts/run saves: just the window, 448 x 448, with no
    # page offset or larger canvas, and the map drawn in it.
    "$cli" sample "$work/run" >/dev/null
    start_app
    wait_for "the map window" map_shown
    bash "$scripts/window-shot" "$window" "$work/window.png"
    size=$(identify -format '%wx%h %g' "$work/window.png")
    [ "$size" = "448x448 448x448+0+0" ] || fail "screenshot $size, not 448x448 448x448+0+0"
    cp "$work/window.png" "$work/shot.png"
    map_shown || fail "no map in the screenshot"
    ;;
  no-gl)
    # With no way to make an OpenGL context the start-up error is shown
    # (no owner, titled "Error") and the run ends with 1.
    (cd "$work/run" && QT_XCB_GL_INTEGRATION=none exec "$tamsorix") >"$work/out.txt" 2>"$work/err.txt" &
    app_pid=$!
    box=$(find_window '^Error$') || fail "no error box"
    [ -z "$(xdotool search --onlyvisible --name '^Tamsorix v2\.1 - ' 2>/dev/null)" ] || fail "the main window opened"
    xdotool windowfocus --sync "$box"
    xdotool key Return
    status=0
    wait "$app_pid" || status=$?
    app_pid=""
    [ "$status" -eq 1 ] || fail "exit code $status, not 1"
    ;;
  no-display)
    # No screen at all: the window cannot be made; said on the terminal, exit 1.
    status=0
    (cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY "$tamsorix") >"$work/out.txt" 2>"$work/err.txt" || status=$?
    [ "$status" -eq 1 ] || fail "exit code $status, not 1"
    grep -qF "CreateWindow() failed:  Cannot create a window." "$work/err.txt" || fail "no CreateWindow message: $(cat "$work/err.txt")"
    ;;
  help-without-display)
    # --help and --version need no screen: answered on standard output, exit 0,
    # the version the same as the command line's.
    for option in --help -h --version; do
      status=0
      (cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY "$tamsorix" "$option") >"$work/out.txt" 2>"$work/err.txt" || status=$?
      [ "$status" -eq 0 ] || fail "$option: exit code $status, not 0"
      [ ! -s "$work/err.txt" ] || fail "$option wrote to standard error: $(cat "$work/err.txt")"
      case "$option" in
        --version) [ "$(head -1 "$work/out.txt")" = "tamsorix $("$cli" --version | head -1 | cut -d' ' -f2)" ] ||
          fail "--version says $(head -1 "$work/out.txt")" ;;
        *) [ "$(head -1 "$work/out.txt")" = "Usage: tamsorix [OPTION]..." ] || fail "$option says $(head -1 "$work/out.txt")" ;;
      esac
    done
    ;;
  offscreen)
    # A platform that shows no windows: no OpenGL window class.
    status=0
    (cd "$work/run" && QT_QPA_PLATFORM=offscreen "$tamsorix") >"$work/out.txt" 2>"$work/err.txt" || status=$?
    [ "$status" -eq 1 ] || fail "exit code $status, not 1"
    grep -qF "RegisterClass() failed:  Cannot register window class." "$work/err.txt" || fail "no RegisterClass message: $(cat "$work/err.txt")"
    ;;
  wall-sector-editor)
    # Edit, Wall and sector editor on a full map: ">" steps to sector 1, its
    # floor height is typed, OK stores it and File, Save writes it.
    "$make_full_map" "$work/run/e1l1.map"
    start_app
    wait_for "the map window" map_shown
    dialog_title="Wall and sector editor"
    open_editor w "$dialog_title"
    click_du "$dialog" 582 376 384 42   # ">" of the sector column
    click_du "$dialog" 582 376 57 25    # the floor's Z box
    xdotool key --clearmodifiers ctrl+a
    xdotool type 12345
    ok_save_and_expect sector 1 "floorz 12345"
    "$cli" map show "$work/run/e1l1.map" sector 0 | grep -qx "floorz 8192" || fail "sector 0 changed"
    ;;
  undo-redo)
    # An edit in the wall and sector editor, Edit > Undo by Ctrl+Z and
    # File > Save: the file is the original byte for byte; Redo by Ctrl+Y
    # and Save: the edit is back.
    "$make_full_map" "$work/run/e1l1.map"
    cp "$work/run/e1l1.map" "$work/original.map"
    start_app
    wait_for "the map window" map_shown
    dialog_title="Wall and sector editor"
    open_editor w "$dialog_title"
    click_du "$dialog" 582 376 57 25    # the floor's Z box of sector 0
    xdotool key --clearmodifiers ctrl+a
    xdotool type 24680
    ok_save_and_expect sector 0 "floorz 24680"
    save_map() {
      xdotool windowfocus --sync "$window"
      xdotool key --clearmodifiers alt+f
      sleep 0.3
      xdotool key s
    }
    same_as_original() { cmp -s "$work/run/e1l1.map" "$work/original.map"; }
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers ctrl+z
    save_map
    wait_until "the saved map equals the original after Undo" same_as_original
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers ctrl+y
    save_map
    edit_back() { "$cli" map show "$work/run/e1l1.map" sector 0 2>/dev/null | grep -qx "floorz 24680"; }
    wait_until "the edit saved again after Redo" edit_back
    same_as_original && fail "the map after Redo equals the original"
    ;;
  save-where-loaded)
    # The map loaded at start in one folder is saved there, though opening a
    # group in another folder has made that one the current folder: the
    # wall and sector editor's Save writes the first folder's e1l1.map and
    # puts no e1l1.map into the group's folder.
    "$cli" sample "$work/run" >/dev/null
    mkdir -p "$work/groups"
    "$cli" grp create "$work/groups/G.GRP" >/dev/null
    start_app
    wait_for "the map window" map_shown
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+f
    sleep 0.3
    xdotool key g
    open_dialog '^Group file manager$'
    click_du "$dialog" 304 224 176 20   # Open
    choose_file "Open" "$work/groups/G.GRP"
    for _ in $(seq 1 10); do  # Escape, again while the dialog has not taken it
      xdotool windowfocus --sync "$dialog" 2>/dev/null || true
      xdotool key Escape
      gone "$dialog" 10 && break
    done
    gone "$dialog" 1 || fail "the group file manager did not close"
    dialog_title="Wall and sector editor"
    open_editor w "$dialog_title"
    click_du "$dialog" 582 376 57 25    # the floor's Z box
    xdotool key --clearmodifiers ctrl+a
    xdotool type 12345
    click_du "$dialog" 582 376 150 362  # Save
    saved() { "$cli" map show "$work/run/e1l1.map" sector 0 2>/dev/null | grep -qx "floorz 12345"; }
    wait_until "the map saved where it was loaded: $("$cli" map show "$work/run/e1l1.map" sector 0 2>&1 | grep floorz)" saved
    [ ! -e "$work/groups/e1l1.map" ] || fail "the map was also written into the group's folder"
    [ "$(ls -A "$work/groups")" = "G.GRP" ] || fail "the group's folder holds: $(ls -A "$work/groups" | tr '\n' ' ')"
    xdotool windowfocus --sync "$dialog"
    xdotool key Escape
    gone "$dialog" || fail "the editor did not close"
    ;;
  map-load-error)
    # A cut e1l1.map: before the window opens, the reader's warning titled
    # "File Error While Loading"; after OK the window opens on the test scene.
    printf '\007\000\000\000\001\002' >"$work/run/e1l1.map"
    (cd "$work/run" && exec "$tamsorix") >"$work/out.txt" 2>"$work/err.txt" &
    app_pid=$!
    answer_box '^File Error While Loading$' Return
    window=$(find_window '^Tamsorix v2\.1 - ') || fail "no window"
    wait_for "the test scene after the refused map" test_scene_shown
    "$close_window" "$window"
    expect_exit_zero "the close box"
    ;;
  map-reports)
    # The wall and sector editor's C-9 "Apply" reports "Finished"; the
    # cracks' "Apply" asks "Hide cracks" first, then reports "Finished".
    "$make_full_map" "$work/run/e1l1.map"
    start_app
    wait_for "the map window" map_shown
    dialog_title="Wall and sector editor"
    open_editor w "$dialog_title"
    click_du "$dialog" 582 376 505 142   # the C-9 "Apply"
    answer_box '^Finished$' Return
    click_du "$dialog" 582 376 505 162   # the cracks' "Apply"
    answer_box '^Hide cracks$' n
    answer_box '^Finished$' Return
    xdotool windowfocus --sync "$dialog"
    xdotool key Escape
    gone "$dialog" || fail "the editor did not close"
    ;;
  sprite-editor)
    # Edit, Sprite editor: "Next" steps to sprite 1, its X Repeat is typed,
    # OK stores it and File, Save writes it.
    "$make_full_map" "$work/run/e1l1.map"
    start_app
    wait_for "the map window" map_shown
    dialog_title="Sprte editor"
    open_editor s "$dialog_title"
    click_du "$dialog" 540 292 200 25   # "Next"
    click_du "$dialog" 540 292 96 194   # the X Repeat box
    xdotool key --clearmodifiers ctrl+a
    xdotool type 200
    ok_save_and_expect sprite 1 "xrepeat 200"
    ;;
  tile-chooser)
    # In the sample folder (it has tiles): Edit, Sprite editor; a double
    # click in the Image box opens the tile chooser on the player start's
    # 1405, the right arrow and Return there choose 1406, and OK and File,
    # Save write it.
    "$cli" sample "$work/run" >/dev/null
    start_app
    wait_for "the map window" map_shown
    dialog_title="Sprte editor"
    open_editor s "$dialog_title"
    eval "$(xdotool getwindowgeometry --shell "$dialog" | grep -E '^(WIDTH|HEIGHT)=')"
    xdotool mousemove --window "$dialog" $((96 * WIDTH / 540)) $((119 * HEIGHT / 292)) click --repeat 2 --delay 80 1
    chooser=$(find_window '^Choose a tile$' --all --pid "$app_pid") || fail "no tile chooser"
    [ -n "$chooser" ] || fail "no tile chooser"
    xdotool windowfocus --sync "$chooser"
    xdotool key Right Return
    gone "$chooser" || fail "the chooser did not close"
    xdotool windowfocus --sync "$dialog"
    ok_save_and_expect sprite 0 "picnum 1406"
    ;;
  con-optimiser)
    # File > "Optimise &con file" (the second entry with the letter c),
    # Enter runs "Optimise" on the template's GAME.CON into TEST.CON, OK
    # answers the notice: the result equals tamsorix-cli con optimise's.
    printf '// main\r\ninclude defs.con\r\nactor BOSS HEALTH // boss\r\n  state   walk\r\nenda\r\n' >"$work/run/GAME.CON"
    printf 'define HEALTH 100\r\n/* block */define BOSS 2630\r\n' >"$work/run/DEFS.CON"
    start_app
    wait_for "the first frame" test_scene_shown
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+f
    sleep 0.3
    xdotool key c c Return
    open_dialog '^Optimise con file$'
    xdotool key Return
    answer_box '^Inportant message$' Return
    wait_for_file "$work/run/TEST.CON"
    mkdir "$work/cli"
    "$cli" con optimise "$work/run/GAME.CON" "$work/cli/TEST.CON" >/dev/null 2>&1 || fail "tamsorix-cli con optimise failed"
    cmp -s "$work/run/TEST.CON" "$work/cli/TEST.CON" || fail "the dialog's TEST.CON differs from tamsorix-cli's"
    xdotool windowfocus --sync "$dialog"
    xdotool key Escape
    gone "$dialog" || fail "the optimiser did not close"
    ;;
  patch-dialog)
    # File > "&Create patch file", Enter ("Create Patch") with the template's
    # values: FILENAME.COM equals tamsorix-cli patch create's.
    start_app
    wait_for "the first frame" test_scene_shown
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+f
    sleep 0.3
    xdotool key c Return
    open_dialog '^Create patch file$'
    xdotool key Return
    answer_box '^Success$' Return
    gone "$dialog" || fail "the patch dialog did not close after success"
    mkdir "$work/cli"
    "$cli" patch create --dir "$work/cli" >/dev/null || fail "tamsorix-cli patch create failed"
    cmp -s "$work/run/FILENAME.COM" "$work/cli/FILENAME.COM" || fail "the dialog's FILENAME.COM differs from tamsorix-cli's"
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
