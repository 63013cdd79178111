#!/usr/bin/env bash
# Takes the screenshots of the notification pages and dialogs under a virtual X server, each
# filled with example settings by the notifyshots program of the test build.
# Needs xvfb, x11-apps and imagemagick.
#
#   docs/make-notify-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
display=:61
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
sleep 1

shot() { # page title output
    DISPLAY=$display LANG=C LC_ALL=C XDG_RUNTIME_DIR="$work" "$build/tests/ui/notifyshots" "$1" >/dev/null 2>&1 &
    local app=$!
    sleep 3
    # Without a window manager the window is taken on its own.
    local id
    id=$(DISPLAY=$display xwininfo -root -tree | grep "\"$2\"" | awk '{print $1}' | head -n 1)
    DISPLAY=$display xwd -id "$id" -silent | convert xwd:- "$3"
    kill "$app"
    wait "$app" 2>/dev/null || true
}

shot status "SMS" docs/sms-status.png
shot sms "SMS Settings" docs/sms-settings.png
shot email "Email Settings" docs/email-settings.png
shot phone "Modify Phone Number" docs/sms-phone-number.png
shot event "Event Setting" docs/event-selection.png
shot address "Add Email Address" docs/email-address.png
shot login "Login Information" docs/email-login.png
