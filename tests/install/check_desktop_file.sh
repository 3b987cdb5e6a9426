#!/bin/sh
# The desktop entry passes desktop-file-validate without errors or warnings.
# Usage: check_desktop_file.sh DESKTOP-FILE
set -eu
command -v desktop-file-validate >/dev/null ||
    { echo "desktop-file-validate is missing (Debian package desktop-file-utils)"; exit 1; }
report=$(desktop-file-validate "$1" 2>&1) || { echo "$report"; exit 1; }
if printf '%s\n' "$report" | grep -Eq 'error|warning'; then
    echo "$report"
    exit 1
fi
echo "desktop entry valid"
