#!/bin/sh
# The AppStream metainfo passes appstreamcli's validation offline and names the program's
# version as its newest release.
# Usage: check_metainfo.sh METAINFO-FILE VERSION
set -eu
command -v appstreamcli >/dev/null ||
    { echo "appstreamcli is missing (Debian package appstream)"; exit 1; }
appstreamcli validate --no-net --explain "$1"
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$1" | head -n 1)
if [ "$newest" != "$2" ]; then
    echo "newest release in the metainfo is '$newest', the program is $2"
    exit 1
fi
echo "metainfo valid, release $newest"
