#!/usr/bin/env bash
# Takes the screenshots of the notification pages and dialogs under a virtual X server, each
# filled with example settings by the notifyshots program of the test build.
# Needs xvfb, x11-apps and imagemagick.
#
#   docs/make-notify-screenshots.sh [build-dir]      default build
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
. docs/screenshot-lib.sh
start_xvfb :61
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

shot() { # page title output
    XDG_RUNTIME_DIR="$work" window_shot "$2" "$3" "$build/tests/ui/notifyshots" "$1"
}

shot status "SMS" docs/sms-status.png
shot sms "SMS Settings" docs/sms-settings.png
shot email "Email Settings" docs/email-settings.png
shot phone "Modify Phone Number" docs/sms-phone-number.png
shot event "Event Setting" docs/event-selection.png
shot address "Add Email Address" docs/email-address.png
shot login "Login Information" docs/email-login.png
