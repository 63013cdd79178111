#!/usr/bin/env bash
# Installs the Debian packages that bench_sidebyside needs and the tests do
# not (so that CI's test run does not wait for them): NUT's driver, server,
# monitor and its window, a virtual X server with a window manager that has a
# system tray, the X tools that look at the windows, strace, and SQLite's
# headers for the floor loop. Idempotent and quiet when everything is there;
# bench_sidebyside runs it before it starts.
set -euo pipefail

packages=(
    nut-server nut-client nut-monitor
    xvfb jwm x11-utils x11-apps
    strace util-linux
    libsqlite3-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this script as root (or install them with apt-get)." >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
wait_for_lock=(-o DPkg::Lock::Timeout=600)
apt-get "${wait_for_lock[@]}" update -qq
# nut-server's package scripts start no daemon here: its services stay off
# until /etc/nut/nut.conf names a mode, and the bench never changes that.
apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
