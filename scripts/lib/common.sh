# Shared settings for the project's scripts: paths and a quiet step logger.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
DEPS="$ROOT/.deps"                 # third-party sources and builds, never committed
BUILD="$ROOT/build"
DIST="${HALVEX_DIST:-$ROOT/dist}"  # HALVEX_DIST: elsewhere, for a test
JPEG_PREFIX="$DEPS/libjpeg-turbo-mingw"
# Each step's line tells the seconds since the outermost script began (the scripts it calls read
# the same clock), so a run's log shows each stage's time.
export HALVEX_CLOCK_START=${HALVEX_CLOCK_START:-$(date +%s)}
log() { printf '==> [%4ss] %s\n' "$(($(date +%s) - HALVEX_CLOCK_START))" "$*" >&2; }
