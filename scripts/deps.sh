#!/usr/bin/env bash
# Makes sure the Debian 12 packages that build, test and run the game are installed.
# As root it installs what is missing; otherwise it prints the command to run and fails.
#   scripts/deps.sh web      those of the browser's build and its tests instead (make web,
#                            make test-web): Emscripten, Chromium, and Debian's source packages
#                            of the SDL family (a deb-src entry is added for apt-get source)
#   DT_EXTRA_PACKAGES="a b"  adds packages to the list (also a way to try this check out)
#   DT_SKIP_DEPS=1           skips the check, for systems that are not Debian
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libvorbis-dev libnotify-dev
    nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
    fonts-dejavu-core
    desktop-file-utils appstream dpkg-dev file
)
if [[ ${1:-} == web ]]; then
    # node-acorn: Emscripten's JavaScript optimiser needs it (found through NODE_PATH).
    packages=(emscripten node-acorn dpkg-dev cmake ninja-build nlohmann-json3-dev libcli11-dev
              fonts-dejavu-core chromium nodejs)
fi
read -r -a extra <<<"${DT_EXTRA_PACKAGES:-}"
packages+=("${extra[@]}")

[[ ${DT_SKIP_DEPS:-} == 1 ]] && exit 0

if ! command -v dpkg-query >/dev/null; then
    echo "deps: dpkg-query not found; this step knows Debian 12 only." >&2
    echo "deps: install the equivalents of: ${packages[*]}; then run with DT_SKIP_DEPS=1." >&2
    exit 1
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ $status == *" installed" ]] || missing+=("$package")
done

# The browser's build reads the SDL family's sources with apt-get source, which needs a deb-src
# entry: one for the same suites as the system's own Debian entries.
deb_src_file=/etc/apt/sources.list.d/dicetable-deb-src.sources
needs_deb_src() { [[ ${1:-} == web ]] && ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; }
if needs_deb_src "${1:-}"; then
    if ((EUID != 0)); then
        echo "deps: apt-get source needs a deb-src entry; add one (as root) like this, then run make again:" >&2
        echo "sudo sh -c \"sed 's/^Types: deb\$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > $deb_src_file && apt-get update\"" >&2
        exit 1
    fi
    [[ -f /etc/apt/sources.list.d/debian.sources ]] || { echo "deps: no /etc/apt/sources.list.d/debian.sources to take the suites from" >&2; exit 1; }
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$deb_src_file"
    missing+=(dpkg-dev)  # and apt-get update below
fi
((${#missing[@]} == 0)) && exit 0

echo "deps: missing Debian packages: ${missing[*]}" >&2
if ((EUID != 0)); then
    echo "deps: install them with this line, then run make again:" >&2
    echo "sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
apt-get update
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"; then
    echo "deps: apt-get could not install: ${missing[*]}" >&2
    exit 1
fi
