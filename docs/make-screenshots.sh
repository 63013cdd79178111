#!/usr/bin/env bash
# Takes the screenshots of docs/ under a virtual X server: the main window in
# English and in Simplified Chinese watching the UPS simulator, the setup
# wizard of a first start, and each view tab of both UPS families filled
# from fixture records by the tabshots program of the test build. Needs xvfb, x11-apps, imagemagick and a Chinese
# font (fonts-wqy-zenhei).
#
#   docs/make-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
display=:57
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1
mkdir -p "$work/db"
cp "$build/Vantrel-II" "$work/"
"$build/tools/upssim/upssim" </dev/null >"$work/upssim.log" 2>&1 &
sleep 0.5
port=$(sed -n 's/^pty //p' "$work/upssim.log" | head -n 1)

# Window at (162, 124) on a 1024 x 768 screen: centred 700 x 520.
shot() { # ini-lines output [wizard]
    printf '[General]\nComName=%s\nDeviceComMode=1\n%s' "$port" "$1" >"$work/db/param.ini"
    DISPLAY=$display LANG=C LC_ALL=C "$work/Vantrel-II" >/dev/null 2>&1 &
    local app=$!
    sleep 7
    DISPLAY=$display xwd -root -silent | convert xwd:- "$work/root.png"
    if [ -n "${3:-}" ]; then
        # Without a window manager the root picture misses the wizard's
        # content, so the wizard window is taken on its own and laid over.
        local id geometry
        id=$(DISPLAY=$display xwininfo -root -tree | grep '"Setup Wizard"' | awk '{print $1}')
        geometry=$(DISPLAY=$display xwininfo -id "$id" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print "+"x"+"y}')
        DISPLAY=$display xwd -id "$id" -silent | convert xwd:- "$work/wizard.png"
        convert "$work/root.png" "$work/wizard.png" -geometry "$geometry" -composite "$work/root.png"
    fi
    convert "$work/root.png" -crop 700x520+162+124 +repage "$2"
    kill "$app"
    wait "$app" 2>/dev/null || true
}

shot $'firststart=false\n' docs/mainwindow-en.png
shot $'firststart=false\nLangFlag=true\nLanguage=1\n' docs/mainwindow-zh_CN.png
shot $'firststart=true\n' docs/wizard.png wizard

# The view tabs: the window filled from fixture records (tests/ui/tabshots).
tabshot() { # family tab language output
    DISPLAY=$display LANG=C LC_ALL=C "$build/tests/ui/tabshots" "$1" "$2" "$3" >/dev/null 2>&1 &
    local app=$!
    sleep 4
    DISPLAY=$display xwd -root -silent | convert xwd:- -crop 700x520+162+124 +repage "$4"
    kill "$app"
    wait "$app" 2>/dev/null || true
}

tabshot single 0 en docs/tabs-single-data.png
tabshot single 1 en docs/tabs-single-curve.png
tabshot single 2 en docs/tabs-single-rate.png
tabshot three 0 en docs/tabs-three-data.png
tabshot three 1 en docs/tabs-three-curve.png
tabshot three 2 en docs/tabs-three-state.png
tabshot three 3 en docs/tabs-three-rate.png
tabshot single 0 zh docs/tabs-single-data-zh_CN.png
tabshot three 0 zh docs/tabs-three-data-zh_CN.png
