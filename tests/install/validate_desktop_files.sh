#!/usr/bin/env bash
# The menu entry and the AppStream file pass the desktop's own validators.
#   validate_desktop_files.sh DESKTOP_FILE METAINFO_FILE
set -euo pipefail
desktop=$1 metainfo=$2
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "validate: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
# It says nothing for a good file; a hint or warning counts against it as an error does.
said=$(desktop-file-validate "$desktop" 2>&1) || true
if [[ -n $said ]]; then
    echo "$said" >&2
    exit 1
fi
# --strict: an info fails it as a warning does. --no-net: the screenshots are published with a
# release, not fetched from here.
appstreamcli validate --strict --no-net "$metainfo"
