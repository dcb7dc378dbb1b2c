#!/usr/bin/env bash
# make test-web: the browser's page (build/web) served on 127.0.0.1 and driven in headless
# Chromium beside the desktop build's game, which gives the reference pictures and answers.
#   tests/web/run.sh <site folder> <desktop game>
# Chromium is found on PATH, or named by CHROMIUM; playwright-core comes from npm (tests/web).
set -euo pipefail
site=${1:?usage: run.sh <site folder> <desktop game>}
game=${2:?usage: run.sh <site folder> <desktop game>}
here=$(cd "$(dirname "$0")" && pwd)

browser=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[[ -n $browser ]] || { echo "test-web: no chromium on PATH (scripts/deps.sh web installs it; or set CHROMIUM)" >&2; exit 1; }
command -v npm >/dev/null || { echo "test-web: npm is missing (it comes with Node.js)" >&2; exit 1; }
if [[ ! -d $here/node_modules/playwright-core ]]; then
    (cd "$here" && npm ci --no-audit --no-fund) || { echo "test-web: npm ci failed in tests/web" >&2; exit 1; }
fi
[[ -f $site/index.html ]] || { echo "test-web: $site/index.html is missing (make web builds it)" >&2; exit 1; }
[[ -x $game ]] || { echo "test-web: $game is not built" >&2; exit 1; }
exec node "$here/web_test.mjs" "$site" "$game" "$browser"
