#!/usr/bin/env bash
# Builds the program and starts it. Extra arguments go to the program.
#
#   ./run.sh                  the program in build/, with its settings in build/db/
#   ./run.sh --simulator      the program watching a simulated single-phase UPS
#                             on a pseudo-terminal; it runs from build/simulator/,
#                             an application directory of its own, so the
#                             settings in build/db/ are left alone; the
#                             simulator takes its commands from the pipe
#                             build/simulator/upssim.cmd, for example
#                             echo "bit 7 1" > build/simulator/upssim.cmd
set -euo pipefail
cd "$(dirname "$0")"

simulator=false
if [ "${1:-}" = "--simulator" ]; then
    simulator=true
    shift
fi

./scripts/install-deps.sh
./scripts/build.sh

if ! $simulator; then
    exec ./build/Vantrel-II "$@"
fi

# The program keeps everything beside its executable, so a copy of it in a
# directory of its own gets settings and logs of its own.
appdir="$PWD/build/simulator"
mkdir -p "$appdir/db"
cp build/Vantrel-II "$appdir/Vantrel-II"
# The About box's manual lies beside the executable as well.
rm -rf "$appdir/help"
cp -r build/help "$appdir/help"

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
