#!/bin/sh
# The shared-mime-info package compiles and maps *.kvt to the value-file type.
# Usage: check_mime_type.sh MIME-XML SCRATCH-FOLDER
set -eu
command -v update-mime-database >/dev/null ||
    { echo "update-mime-database is missing (Debian package shared-mime-info)"; exit 1; }
rm -rf "$2"
mkdir -p "$2/packages"
cp "$1" "$2/packages/korvanti.xml"
# update-mime-database only warns about a broken package file; its warnings count as failures.
# The scratch folder joins the search path only to silence the note that it is not in it.
report=$(XDG_DATA_DIRS="$(dirname "$2")" update-mime-database "$2" 2>&1)
if [ -n "$report" ]; then
    echo "$report"
    exit 1
fi
grep -q '^[0-9]*:application/x-korvanti-values:\*\.kvt$' "$2/globs2" ||
    { echo "*.kvt is not mapped to application/x-korvanti-values:"; cat "$2/globs2"; exit 1; }
grep -q 'application/x-korvanti-values application/octet-stream' "$2/subclasses" ||
    { echo "the value-file type is not a kind of application/octet-stream"; exit 1; }
echo "mime type valid"
