#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a scratch
# root and runs the programs from there.
# usage: tests/packaging/deb_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1 \
    || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/package/kelvane_*.deb)
dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root/usr

fail() { echo "FAIL: $*"; exit 1; }
for file in bin/kelvane bin/kelvane-cli share/kelvane/html/index.htm share/applications/kelvane.desktop \
            share/icons/hicolor/scalable/apps/kelvane.svg share/man/man1/kelvane-cli.1 include/kelvane_cgi.h; do
    [ -e "$root/$file" ] || fail "the package lacks $file"
done
desktop-file-validate "$root/share/applications/kelvane.desktop" || fail "the menu entry is not valid"
grep -q '^MimeType=.*audio/flac' "$root/share/applications/kelvane.desktop" || fail "no FLAC association"
dpkg-deb -f "$deb" Depends | grep -q libsndfile1 || fail "the package does not depend on libsndfile1"

version=$(sed -n 's/^project(Kelvane VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ "$("$root/bin/kelvane-cli" --version)" = "kelvane-cli $version" ] || fail "kelvane-cli --version"
[ "$("$root/bin/kelvane" --version)" = "kelvane $version" ] || fail "kelvane --version"
# The installed CLI does real work: a tone rendered to a picture.
sox -n -r 8000 -c 1 -b 16 "$scratch/tone.wav" synth 0.5 sine 440
"$root/bin/kelvane-cli" render "$scratch/tone.wav" --display power --png "$scratch/power.png"
[ -s "$scratch/power.png" ] || fail "no picture"
echo "the package installs and runs: $(basename "$deb")"
