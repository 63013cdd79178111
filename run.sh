#!/usr/bin/env bash
# Builds the program and starts it from its application directory. Extra
# arguments go to the program (any argument starts it hidden in the tray).
#
#   ./run.sh                  the program in $XDG_DATA_HOME/Vantrel-II
#                             (~/.local/share/Vantrel-II), where it keeps its
#                             settings (db/) and logs beside the executable;
#                             each run puts the new build there, so a rebuild,
#                             even after rm -rf build, keeps them all
#   ./run.sh --simulator      the program watching a simulated single-phase UPS
#                             on a pseudo-terminal, from
#                             .../Vantrel-II/simulator/, an application
#                             directory of its own, so the settings of the
#                             real one are left alone; the simulator takes
#                             its commands from the pipe upssim.cmd there,
#                             for example
#                             echo "bit 7 1" > ~/.local/share/Vantrel-II/simulator/upssim.cmd
#
# Only the program is built (with the simulator for --simulator); ./test.sh
# builds everything.
#
# It runs as the desktop user who will use the program, never as root: the
# program keeps its settings, logs and autostart entry in the home of the
# user who runs it, and a root copy would keep them where that user's
# desktop login never looks. Missing packages come through sudo (see
# scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")"

if [ "$(id -u)" -eq 0 ]; then
    # Refused rather than run as $SUDO_USER: a build and a program started
    # under another name than the one typed are a surprise, and su or a root
    # login sets no SUDO_USER to go by.
    {
        echo "./run.sh does not run as root: the program would keep its settings and logs in"
        echo "root's home and write root's autostart entry, which your desktop login never reads."
        echo "Install the packages once as root:  scripts/install-deps.sh"
        echo "then, as the desktop user who will use the program:  ./run.sh"
    } >&2
    exit 1
fi
# A build/ left by an earlier run as root cannot be written by this user.
if [ -e build ] && [ -n "$(find build -maxdepth 1 ! -user "$(id -u)" -print -quit)" ]; then
    echo "build/ belongs to another user (an earlier ./run.sh as root?); remove it" >&2
    echo "(sudo rm -rf build) and start ./run.sh again." >&2
    exit 1
fi

simulator=false
if [ "${1:-}" = "--simulator" ]; then
    simulator=true
    shift
fi

# An unset, empty or relative XDG_DATA_HOME means the default.
data_home="${XDG_DATA_HOME:-}"
case "$data_home" in
/*) ;;
*) data_home="$HOME/.local/share" ;;
esac
appdir="$data_home/Vantrel-II"
olddir=build
targets=(Vantrel-II)
if $simulator; then
    appdir="$appdir/simulator"
    olddir=build/simulator
    targets+=(upssim)
fi

./scripts/install-deps.sh
./scripts/build.sh "${targets[@]}"

# The install rule lays the directory out: the program and help/ beside it.
# What the program keeps there itself (db/, analogLogdb/, alarmLogdb/) stays.
# help/ is laid out afresh, so a page that went from the sources goes too.
# A copy of the program still running from there keeps its own file: the
# new one takes its name (and then says the program is running).
mkdir -p "$appdir"
# The settings and logs of a copy that ran from build/ before come along,
# once: the directory has none of its own yet.
if [ ! -e "$appdir/db" ] && [ -d "$olddir/db" ]; then
    for d in db analogLogdb alarmLogdb; do
        if [ -d "$olddir/$d" ]; then
            cp -a "$olddir/$d" "$appdir/"
        fi
    done
    echo "Settings and logs copied from $olddir/ to $appdir/."
fi
rm -rf "$appdir/help"
stage="$appdir/.install"
rm -rf "$stage"
cmake --install build --prefix "$stage" >/dev/null
mv "$stage/help" "$appdir/help"
mv -f "$stage/Vantrel-II" "$appdir/Vantrel-II"
rm -rf "$stage"

if ! $simulator; then
    exec "$appdir/Vantrel-II" "$@"
fi

# The simulator reads its commands (`bit 7 1` mains failure, `bit 7 0` mains
# back, `bit 6 1` battery low, `silent on|off`, see upssim --help) from a
# named pipe. Its standard input is the pipe opened for reading and writing:
# the open does not wait for a writer, and the simulator never sees the end
# of its input when one `echo ... >upssim.cmd` closes its end.
cmd="$appdir/upssim.cmd"
rm -f "$cmd"
mkfifo "$cmd"
# The simulator names its terminal on its first line: "pty /dev/pts/3".
./build/tools/upssim/upssim <>"$cmd" >"$appdir/upssim.log" 2>&1 &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; rm -f "$cmd"' EXIT
port=""
for _ in $(seq 100); do
    port=$(sed -n 's/^pty //p' "$appdir/upssim.log" | head -n 1)
    [ -n "$port" ] && break
    sleep 0.1
done
if [ -z "$port" ]; then
    echo "The UPS simulator did not start; see $appdir/upssim.log" >&2
    exit 1
fi

# Single-phase UPS on the simulator's terminal; no wizard on the first start.
mkdir -p "$appdir/db"
ini="$appdir/db/param.ini"
touch "$ini"
sed -i -e '/^ComName=/d' -e '/^DeviceComMode=/d' -e '/^firststart=/d' "$ini"
if ! grep -q '^\[General\]' "$ini"; then
    printf '[General]\n%s' "$(cat "$ini")" >"$ini"
fi
sed -i "/^\[General\]/a ComName=$port\nDeviceComMode=1\nfirststart=false" "$ini"

echo "UPS simulator on $port; its answers go to $appdir/upssim.log."
echo "Mains failure: echo \"bit 7 1\" > $cmd   (mains back: \"bit 7 0\")"
"$appdir/Vantrel-II" "$@"
