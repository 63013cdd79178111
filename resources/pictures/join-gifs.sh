#!/usr/bin/env bash
# Joins the frames that generate-pictures wrote for each flow picture
# (<frames-dir>/<name>/00.png ...) into the animated GIF <gif-dir>/<name>.gif,
# looping for ever. Qt cannot write GIF; this uses ImageMagick's convert
# (Debian package imagemagick) or, without it, Pillow (python3-pil).
#
#   resources/pictures/join-gifs.sh frames-dir resources/image/gif
set -euo pipefail
frames="$1"
out="$2"
delay_cs=25 # per frame: four frames a second

convert_bin=""
for c in /usr/bin/convert convert; do
    if command -v "$c" >/dev/null 2>&1 && "$c" -version 2>/dev/null | grep -q ImageMagick; then
        convert_bin="$c"
        break
    fi
done

cd "$frames"
find . -name 00.png | sort | while read -r first; do
    name="${first#./}"
    name="${name%/00.png}"
    mkdir -p "$out/$(dirname "$name")"
    target="$out/$name.gif"
    case "$target" in /*) ;; *) target="$OLDPWD/$target" ;; esac
    if [ -n "$convert_bin" ]; then
        "$convert_bin" -delay "$delay_cs" -loop 0 "$name"/*.png -layers Optimize "$target"
    else
        python3 - "$name" "$target" "$delay_cs" <<'PY'
import glob, sys
from PIL import Image
name, target, delay = sys.argv[1], sys.argv[2], int(sys.argv[3])
frames = [Image.open(f).convert("RGB") for f in sorted(glob.glob(name + "/*.png"))]
frames[0].save(target, save_all=True, append_images=frames[1:], duration=delay * 10, loop=0, optimize=True)
PY
    fi
    echo "$target"
done
