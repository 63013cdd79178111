# Shared by the docs/make-*-screenshots.sh scripts (sourced, not run): a
# virtual X server, and a top-level window taken by its title. Needs xvfb,
# x11-apps and imagemagick.
#
#   start_xvfb :NN                       a 1024x768 server on that display
#   window_shot TITLE OUTPUT PROGRAM [ARG...]
#       runs PROGRAM on the display in the C locale, waits for it to draw,
#       writes the first window titled TITLE to OUTPUT and ends the program;
#       variables set on the call (QT_QPA_PLATFORM=xcb window_shot ...)
#       reach the program; SHOT_WAIT is the wait in seconds (default 3).

# ImageMagick proper, not a stand-in earlier on PATH.
export PATH=/usr/bin:$PATH

start_xvfb() {
    display=$1
    trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    sleep 1
}

window_shot() {
    local title=$1 output=$2
    shift 2
    DISPLAY=$display LANG=C LC_ALL=C "$@" >/dev/null 2>&1 &
    local app=$!
    sleep "${SHOT_WAIT:-3}"
    # Without a window manager the window is taken on its own.
    local id
    id=$(DISPLAY=$display xwininfo -root -tree | grep "\"$title\"" | awk '{print $1}' | head -n 1)
    DISPLAY=$display xwd -id "$id" -silent | convert xwd:- "$output"
    kill "$app"
    wait "$app" 2>/dev/null || true
}
