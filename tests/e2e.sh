#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program in a real X server, as a user meets it: the splash alone, then the main
# window; a Latin sentence typed with Czech letters comes back from the clipboard in Cyrillic;
# "Konec" answered No ends the program with code 0 and leaves no process behind. Then a program
# killed with SIGKILL after typing comes back, on the next start, with both texts.
set -euo pipefail
bin=${1:?usage: e2e.sh path/to/kvelora}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/xsession.sh"
unset QT_QPA_PLATFORM
export LC_ALL=C.UTF-8
# The recovery copies go to a folder of this run's own.
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME

fail() { echo "FAIL: $*" >&2; exit 1; }

# The Cyrillic text as Úpravy (Alt+P) → Zkopírovat vše do schránky (Z) puts it on the
# clipboard.
copied_cyrillic() {
  xdotool key alt+p
  sleep 0.3
  xdotool key z
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null || true
}

# Find, zoom and the PDF export, each through the real menu, in a run of the program of its
# own, which is ended by killing it (its questions on leaving are the case above).
features_case() {
  local work got before after size pdf
  work=$(mktemp -d)
  # The files opened last and the recovery copies are the user's own: this run keeps its own.
  XDG_DATA_HOME=$work/data "$bin" &
  app=$!
  main=$(x_wait_name "Převodník krátkých textů z latinky do azbuky" 10) || fail "no main window"
  sleep 0.3
  x_focus "$main"
  x_type "Ja ljublju Moskvu."
  xdotool key Return
  xdotool key Return
  x_type "Moskva bol*šaja."
  sleep 0.3

  # Úpravy (Alt+P) → Najít… (N): the word is found and selected in the Latin text.
  xdotool key alt+p
  sleep 0.3
  xdotool key n
  find=$(x_wait_name "Najít" 5) || fail "the find dialog did not come"
  x_focus "$find"
  xdotool type --delay 20 "Moskva"
  xdotool key Return
  sleep 0.3
  xdotool key Escape
  sleep 0.3
  x_focus "$main"
  xdotool key ctrl+c
  sleep 0.3
  got=$(xclip -o -selection clipboard 2>/dev/null || true)
  [ "$got" = "Moskva" ] || fail "find selected '$got', expected 'Moskva'"

  # Úpravy → Zvětšit písmo, by its keys: the text grows, the window does not.
  size=$(x_size "$main")
  before=$(import -window "$main" png:- | md5sum)
  xdotool key ctrl+plus ctrl+plus
  sleep 0.3
  after=$(import -window "$main" png:- | md5sum)
  [ "$before" != "$after" ] || fail "zooming changed nothing on the screen"
  [ "$(x_size "$main")" = "$size" ] || fail "zooming resized the window to $(x_size "$main")"
  xdotool key ctrl+0

  # Soubor (Alt+S) → Exportovat do PDF… (E), saved as dopis: dopis.pdf holds the Cyrillic text.
  xdotool key alt+s
  sleep 0.3
  xdotool key e
  dialog=$(x_wait_name "Save As" 5) || fail "the save dialog did not come"
  x_focus "$dialog"
  xdotool type --delay 20 "$work/dopis"
  xdotool key Return
  pdf=$work/dopis.pdf
  for _ in $(seq 1 100); do
    [ -s "$pdf" ] && break
    sleep 0.05
  done
  [ -s "$pdf" ] || fail "no PDF was written"
  got=$(pdftotext -layout "$pdf" - | tr -d '\f' | sed 's/[[:space:]]*$//')
  [ "$got" = "$(printf 'Я люблю Москву.\n\nМосква большая.')" ] || fail "the PDF holds '$got'"

  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null || true
  app=
  rm -rf "$work"
  echo "e2e: find, zoom and the PDF export through the menus as expected"
}

x_start
app=
trap '[ -n "$app" ] && kill "$app" 2>/dev/null; x_stop; rm -rf "$XDG_DATA_HOME"' EXIT
"$bin" &
app=$!

# The splash comes first and alone.
splash=
for _ in $(seq 1 500); do
  splash=$(x_visible_of "$app" | head -n 1)
  [ -n "$splash" ] && break
  sleep 0.02
done
[ -n "$splash" ] || fail "no window appeared"
[ "$(x_size "$splash")" = "516x246" ] || fail "the first window is not the splash: $(x_size "$splash")"
[ "$(x_visible_of "$app" | wc -l)" = 1 ] || fail "the splash is not alone"

# Then the main window, and the splash is gone.
main=$(x_wait_name "Převodník krátkých textů z latinky do azbuky" 10) || fail "no main window"
sleep 0.3
[ "$(x_visible_of "$app")" = "$main" ] || fail "the splash is still visible"

x_focus "$main"
latin='Čechov napisal ščuku i ob§jasnil L*vu: chorošo!'
cyrillic='Чехов написал щуку и объяснил Льву: хорошо!'
x_type "$latin"
sleep 0.3

got=$(copied_cyrillic)
[ "$got" = "$cyrillic" ] || fail "clipboard holds '$got', expected '$cyrillic'"

# Soubor (Alt+S) → Konec (K); both texts are unsaved, and both questions are answered No.
xdotool key alt+s
sleep 0.3
xdotool key k
for question in 1 2; do
  box=$(x_wait_name "Warning" 5) || fail "question $question did not come"
  x_focus "$box"
  xdotool key n
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name '^Warning$' >/dev/null 2>&1 || break
    sleep 0.05
  done
done

code=
for _ in $(seq 1 100); do
  kill -0 "$app" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$app" 2>/dev/null && fail "the program is still running"
set +e
wait "$app"
code=$?
set -e
app=
[ "$code" = 0 ] || fail "exit code $code"
copies=$XDG_DATA_HOME/Kvelora/obnova
[ -z "$(ls "$copies"/*.obnova 2>/dev/null)" ] || fail "a recovery copy is left after No at exit"

# Typed, a pause for the recovery copy, then killed as a power cut would end it.
"$bin" &
app=$!
main=$(x_wait_name "Převodník krátkých textů z latinky do azbuky" 10) || fail "no main window"
sleep 0.3
x_focus "$main"
x_type 'Moskva, ščuka'
for _ in $(seq 1 100); do
  ls "$copies"/*.obnova >/dev/null 2>&1 && break
  sleep 0.1
done
ls "$copies"/*.obnova >/dev/null 2>&1 || fail "no recovery copy after a pause in the typing"
kill -KILL "$app"
wait "$app" 2>/dev/null || true
app=

# The next start offers the copy; Yes brings both texts back.
"$bin" &
app=$!
box=$(x_wait_name "Warning" 10) || fail "the recovery copy was not offered"
x_focus "$box"
xdotool key y
sleep 0.5
# The texts brought back are unsaved, and the title says so.
main=$(x_wait_name "Převodník krátkých textů z latinky do azbuky\*" 5) || fail "no main window"
x_focus "$main"
got=$(copied_cyrillic)
[ "$got" = "Москва, щука" ] || fail "after recovery the clipboard holds '$got'"
# The Latin text is back too: one key more converts the whole of it.
x_focus "$main"
xdotool key ctrl+End
x_type '!'
sleep 0.3
got=$(copied_cyrillic)
[ "$got" = "Москва, щука!" ] || fail "after recovery and a key the clipboard holds '$got'"
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
app=
features_case
echo "e2e: splash, main window, typing, clipboard, exit and recovery after a kill all as expected"
