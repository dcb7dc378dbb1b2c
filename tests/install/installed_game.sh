#!/usr/bin/env bash
# The game as a player gets it: installed into a prefix, or unpacked from its Debian package, it
# starts from any folder, finds its data beside its program and not in the source tree, and
# brings its menu entry, icons and AppStream file along.
#
#   installed_game.sh install BUILD_DIR APP_ID VERSION   cmake --install into a temporary prefix
#   installed_game.sh package BUILD_DIR APP_ID VERSION   cpack, then dpkg-deb -x into a folder
set -euo pipefail

how=$1 build=$2 app_id=$3 version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "installed_game: $*" >&2
    exit 1
}

case $how in
install)
    prefix=$work/prefix
    cmake --install "$build" --prefix "$prefix" >/dev/null
    ;;
package)
    cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
    debs=("$work"/out/*.deb)
    ((${#debs[@]} == 1)) || fail "cpack made ${#debs[@]} packages"
    depends=$(dpkg-deb -f "${debs[0]}" Depends)
    for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0; do
        [[ $depends == *"$library "* ]] || fail "the package does not depend on $library: $depends"
    done
    dpkg-deb -x "${debs[0]}" "$work/root"
    prefix=$work/root/usr
    ;;
*) fail "unknown way of installing: $how" ;;
esac

for file in bin/dicetable share/dicetable/scenes share/dicetable/fonts/DejaVuSans.ttf \
    "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$app_id.svg"; do
    [[ -e $prefix/$file ]] || fail "$file is not installed"
done
for size in 16 22 24 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [[ $(file -b "$icon") == "PNG image data, $size x $size,"* ]] || fail "no ${size}x$size PNG icon: $(file -b "$icon")"
done

cd /
answer=$("$prefix/bin/dicetable" --version)
[[ $answer == "Dice Table $version (commit "*")" ]] || fail "--version said: $answer"
"$prefix/bin/dicetable" --screenshot "$work/match.png" --scene 3 || fail "the installed game did not render the match"
[[ -s $work/match.png ]] || fail "the installed game wrote no picture"

# Without its data the installed game stops and names where it looked, rather than reading the
# source tree it was built from.
mv "$prefix/share/dicetable/scenes" "$work/scenes-aside"
if out=$("$prefix/bin/dicetable" --screenshot "$work/none.png" 2>&1); then
    fail "the installed game started without its data"
fi
[[ $out == *"$prefix/share/dicetable"* ]] || fail "the missing data was not named: $out"
echo "installed_game: $how ok"
