#!/usr/bin/env bash
# Takes the screenshots of docs/screens/: every window, view, page and dialog
# of the program in English, Simplified and Traditional Chinese and Japanese
# (docs/screens/en, zh, tw, ja), each under the LANG a desktop of that
# language sets (fontconfig chooses faces by it), as a user sees
# it: on a virtual X server under a window manager, frame and title bar
# included, each opened by the screenshots program of the test build the way
# a user opens it (tests/ui/screens.cpp), over its example data. Needs what
# `scripts/install-deps.sh --screenshots` installs.
#
#   docs/make-screenshots.sh [build-dir [screen...]]   default: build, every screen
#   SCREENSHOT_LANGUAGES="tw" docs/make-screenshots.sh  one language only
#   SCREENSHOT_DISPLAY=:57 docs/make-screenshots.sh     that display (default: a free one)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ $# -gt 0 ] && shift
program="$build/tests/ui/screenshots"
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# A plain window manager: frames and title bars, and a tray that takes the
# program's tray icon as a desktop panel would; nothing else on the screen.
cat >"$work/jwmrc" <<'JWM'
<?xml version="1.0"?>
<JWM>
    <Tray x="-1" y="0" width="40" height="24" autohide="off"><Dock/></Tray>
    <WindowStyle><Font>DejaVu Sans-9</Font></WindowStyle>
    <Desktops width="1" height="1"/>
    <FocusModel>click</FocusModel>
</JWM>
JWM

# Our own X server, never another one already up on the machine: Xvfb
# picks a free display and names it once it takes clients; a display asked
# for that is taken fails here, not in somebody else's session.
if [ -n "${SCREENSHOT_DISPLAY:-}" ]; then
    Xvfb "$SCREENSHOT_DISPLAY" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
else
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
fi
server=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.2
done
if ! [ -s "$work/display" ] || ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start${SCREENSHOT_DISPLAY:+ on $SCREENSHOT_DISPLAY (taken?)}" >&2
    exit 1
fi
display=":$(head -n1 "$work/display")"
DISPLAY=$display jwm -f "$work/jwmrc" >/dev/null 2>&1 &
sleep 1

screens=("$@")
if [ ${#screens[@]} -eq 0 ]; then
    mapfile -t screens < <(QT_QPA_PLATFORM=offscreen "$program" --list)
fi

declare -A desktop_lang=([en]=en_US.UTF-8 [zh]=zh_CN.UTF-8 [tw]=zh_TW.UTF-8 [ja]=ja_JP.UTF-8)

shot() { # screen language output
    rm -f "$work/client.png"
    DISPLAY=$display QT_QPA_PLATFORM=xcb LANG="${desktop_lang[$2]}" "$program" "$1" "$2" "$work/client.png" >"$work/out" 2>"$work/err" &
    local app=$! id="" frame
    for _ in $(seq 150); do
        id=$(sed -n 's/^window //p' "$work/out")
        [ -n "$id" ] && break
        sleep 0.2
    done
    if [ -z "$id" ]; then
        echo "$1 $2: the window did not come up" >&2
        cat "$work/err" >&2
        kill "$app" 2>/dev/null || true
        return 1
    fi
    # Mapped, framed and painted.
    sleep 1.5
    # The window manager's frame (title bar and border) is the window's
    # parent below the root; the program's own picture of the window goes
    # into it: Xvfb leaves the screen under some dialogs black although they
    # have painted.
    frame=$(DISPLAY=$display xwininfo -tree -id "$id" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    if DISPLAY=$display xwininfo -tree -id "$frame" | grep -q 'Parent window id: .*(the root window)'; then
        local at
        at=$(DISPLAY=$display xwininfo -id "$id" | awk '/Relative upper-left X/{x=$4} /Relative upper-left Y/{y=$4} END{print "+"x"+"y}')
        DISPLAY=$display xwd -id "$frame" -silent | convert xwd:- "$work/client.png" -geometry "$at" -composite -define png:exclude-chunk=date,time "$3"
    else
        cp "$work/client.png" "$3"
    fi
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
}

for screen in "${screens[@]}"; do
    for language in ${SCREENSHOT_LANGUAGES:-en zh tw ja}; do
        mkdir -p "docs/screens/$language"
        shot "$screen" "$language" "docs/screens/$language/$screen.png"
    done
done
