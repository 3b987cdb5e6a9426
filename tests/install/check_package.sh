#!/bin/sh
# Builds the Debian package, unpacks it into a scratch folder and checks what it holds: exactly
# the expected files, dependencies found by dpkg-shlibdeps, a program whose libraries all resolve,
# desktop files that refer to each other by the right names, the copyright file and a changelog
# whose latest entry is the package's version.
# Usage: check_package.sh CPACK-CONFIG SCRATCH-FOLDER EXPECTED-FILE-LIST MODULE-FOLDER
# (MODULE-FOLDER: where the program looks for its printing module, from its own folder.)
set -eu
config=$1 scratch=$2 expected=$3 module_folder=$4
fail() { echo "$*"; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$config" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack failed"; }
set -- "$scratch"/*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one package in $scratch, found: $*"
deb=$1
echo "package: $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Package)" = korvanti ] || fail "wrong package name"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in 'libc6 (>=' 'libqt6widgets6 (>=' 'libqt6printsupport6 (>=' 'fonts-liberation2'; do
    case "$depends" in
        *"$needed"*) ;;
        *) fail "Depends lacks $needed" ;;
    esac
done

# An extended description line starts with exactly one blank, or dpkg shows it mangled.
description=$(dpkg-deb -f "$deb" Description)
[ -n "$(printf '%s\n' "$description" | head -n 1)" ] || fail "no synopsis"
if printf '%s\n' "$description" | tail -n +2 | grep -qv '^ [^ ]'; then
    printf '%s\n' "$description"
    fail "malformed extended description"
fi

root=$scratch/root
dpkg-deb -x "$deb" "$root"
(cd "$root" && find . -type f | LC_ALL=C sort) >"$scratch/files.txt"
LC_ALL=C sort "$expected" >"$scratch/expected.txt"
diff -u "$scratch/expected.txt" "$scratch/files.txt" || fail "the package's files differ"

program=$root/usr/bin/korvanti
[ -x "$program" ] || fail "the program is not executable"
libraries=$(ldd "$program") || fail "ldd cannot read the program"
if printf '%s\n' "$libraries" | grep -q 'not found'; then
    printf '%s\n' "$libraries"
    fail "the unpacked program does not find all its libraries"
fi

# The printing module, where the program looks for it.
module=$(dirname "$program")/$module_folder/libkorvanti-print.so
[ -f "$module" ] || fail "no printing module where the program looks for it"
libraries=$(ldd "$module") || fail "ldd cannot read the printing module"
if printf '%s\n' "$libraries" | grep -q 'not found'; then
    printf '%s\n' "$libraries"
    fail "the printing module does not find all its libraries"
fi

share=$root/usr/share
desktop=$share/applications/de.korvanti.Korvanti.desktop
value() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(value Exec)" = "korvanti %f" ] || fail "Exec does not start the program with one file"
icon=$(value Icon)
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon named $icon"
mime_type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$share/mime/packages/korvanti.xml")
[ "$(value MimeType)" = "$mime_type;" ] || fail "MimeType is not $mime_type"
metainfo=$share/metainfo/de.korvanti.Korvanti.metainfo.xml
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $(basename "$desktop")"
grep -q "<mediatype>$mime_type</mediatype>" "$metainfo" || fail "the metainfo lacks $mime_type"
grep -q "<binary>korvanti</binary>" "$metainfo" || fail "the metainfo lacks the program"
copyright=$share/doc/korvanti/copyright
format='https://www.debian.org/doc/packaging-manuals/copyright-format/'
[ "$(head -n 1 "$copyright")" = "Format: ${format}1.0/" ] ||
    fail "the copyright file is not in Debian's machine-readable form"
grep -q '^License: LicenseRef-proprietary$' "$copyright" || fail "the copyright file names no licence"
changelog=$share/doc/korvanti/changelog.Debian.gz
gzip -dc "$changelog" >"$scratch/changelog" || fail "the changelog is not gzip-compressed"
logged=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version) || fail "the changelog does not parse"
[ "$logged" = "$(dpkg-deb -f "$deb" Version)" ] ||
    fail "the changelog's latest entry is $logged, the package $(dpkg-deb -f "$deb" Version)"
echo "package complete"
