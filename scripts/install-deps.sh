#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and those of the
# groups named as arguments. Idempotent and quiet when everything is already
# there. Only a missing package needs root: run as another user, the script
# installs what is missing through sudo (and, without sudo, says what to do).
#
#   scripts/install-deps.sh                the build and the tests
#   scripts/install-deps.sh --screenshots  also what docs/make-screenshots.sh
#                                          needs: a virtual X server, a window
#                                          manager, xwd/xwininfo and ImageMagick
#   scripts/install-deps.sh --bench        also what bench_sidebyside needs
#                                          (scripts/install-bench-deps.sh)
#   scripts/install-deps.sh --pdf          also pdftoppm (poppler-utils), to
#                                          look at a log printed to a PDF file
#                                          as pictures of its pages
#   scripts/install-deps.sh --ccache       also ccache, which the build then
#                                          uses: it pays off when the same
#                                          sources are compiled again (a new
#                                          clone, a new build tree); CI's
#                                          build on a fresh machine gains
#                                          nothing from it, so it is not
#                                          installed by default
#   scripts/install-deps.sh --format       also clang-format (and git
#                                          clang-format), which applies
#                                          .clang-format
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6opengl6-dev
    qt6-serialport-dev qt6-svg-dev
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
    libquazip1-qt6-dev libhidapi-dev libusb-1.0-0-dev
    libgl-dev libxkbcommon-dev
    # test peers: SQLite shell, SMTP server, certificates, PDU decoder; SQLite's
    # headers, for the logger's test that counts the statements it runs; zip,
    # whose archives (to a pipe and to a file) the settings import must take
    sqlite3 libsqlite3-dev openssl python3 python3-aiosmtpd python3-gammu zip
    # time zones for the daylight-saving tests, a font for the offscreen GUI tests
    # (and the Latin letters and signs of every language), and a font with the
    # Chinese and Japanese characters of those catalogues; its "℃" claims a
    # glyph but draws none, so the catalogues write the unit "°C", which both
    # fonts draw (the layout check finds any character drawn blank under each
    # language's LANG)
    tzdata fonts-dejavu-core fonts-wqy-microhei
    # the fuzz targets' input reader (fuzzer/FuzzedDataProvider.h), a header
    # the normal build compiles them with, to run them over their seeds
    libclang-rt-dev
    # a real X desktop for the tests of what only a window manager decides
    # (which window is on top and active, where a click lands): a virtual X
    # server, a window manager, xprop, and xdotool to click as a user does
    xvfb jwm x11-utils xdotool
)
for group in "$@"; do
    case "$group" in
    --screenshots)
        # The screenshots show each window as a user sees it, with its title
        # bar and frame: a real X server (virtual) under a small window manager.
        packages+=(xvfb jwm x11-apps x11-utils imagemagick)
        ;;
    --bench)
        # bench_sidebyside, beside the tests' packages (CI's test run does not
        # wait for these; its floor loop takes SQLite's headers from them):
        # NUT's driver, server, monitor and its window, a virtual X server
        # with a window manager that has a system tray, the X tools that look
        # at the windows, and strace. nut-server's package scripts start no
        # daemon here: its services stay off until /etc/nut/nut.conf names a
        # mode, and the bench never changes that.
        packages+=(nut-server nut-client nut-monitor xvfb jwm x11-utils x11-apps strace util-linux)
        ;;
    --pdf)
        packages+=(poppler-utils)
        ;;
    --ccache)
        packages+=(ccache)
        ;;
    --format)
        packages+=(clang-format)
        ;;
    *)
        echo "Unknown group: $group (--screenshots, --bench, --pdf, --ccache, --format)" >&2
        exit 2
        ;;
    esac
done

# One query for all of them: ./run.sh runs this before every start.
declare -A installed=()
while read -r status name; do
    [ "$status" = installed ] && installed[$name]=1
done < <(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

# Root is needed only now that something is missing: a desktop user whose
# packages are there runs this (through ./run.sh) without it.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "Install them once as root: scripts/install-deps.sh $*" >&2
        exit 1
    fi
    echo "Missing packages: ${missing[*]}; installing them through sudo."
    as_root=(sudo DEBIAN_FRONTEND=noninteractive)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another package manager at work (an unattended upgrade, a second install)
# holds the lock for a while: wait for it, up to ten minutes, instead of failing.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
if ! "${as_root[@]}" apt-get "${wait_for_lock[@]}" update -qq ||
    ! "${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
    echo "Installing ${missing[*]} failed." >&2
    if [ ${#as_root[@]} -gt 0 ]; then
        echo "Install them once as root: scripts/install-deps.sh $*" >&2
    fi
    exit 1
fi
