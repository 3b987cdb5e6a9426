#!/bin/sh
# The screenshot tool makes every picture of the README and the metainfo.
# Usage: check_screenshots.sh TOOL SCRATCH-FOLDER
set -eu
rm -rf "$2"
mkdir -p "$2"
"$1" "$2"
for picture in hauptfenster.png info.png ps-kw.png kmh-mph.png vergleich.png; do
    [ -s "$2/$picture" ] || { echo "$picture is missing"; exit 1; }
done
# The main window's picture has the window's layout size at least.
# The width stands big-endian in bytes 16 to 19 of a PNG file, behind its signature and header.
width=$(od -An -tu1 -j16 -N4 "$2/hauptfenster.png" |
    awk 'NF == 4 { print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }')
[ "${width:-0}" -ge 787 ] || { echo "main window picture too small: ${width:-no} width"; exit 1; }
head -c 5 "$2/ausdruck.pdf" | grep -q '%PDF-' || { echo "ausdruck.pdf is no PDF"; exit 1; }
echo "screenshots made"
