# Shared settings for the project's scripts: paths, a quiet step logger, an install's progress,
# and what this machine's kernel and Wine run.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
DEPS="$ROOT/.deps"                 # third-party sources and builds, never committed
BUILD="$ROOT/build"
RELEASE_BUILD="$BUILD/windows-i686" # the one Windows build, the release's: 32-bit, for every Windows
DIST="${HALVEX_DIST:-$ROOT/dist}"  # HALVEX_DIST: elsewhere, for a test
JPEG_PREFIX="$DEPS/libjpeg-turbo-mingw-i686" # libjpeg-turbo for Windows x86 (32-bit)
# Each step's line tells the seconds since the outermost script began (the scripts it calls read
# the same clock), so a run's log shows each stage's time.
export HALVEX_CLOCK_START=${HALVEX_CLOCK_START:-$(date +%s)}
log() { printf '==> [%4ss] %s\n' "$(($(date +%s) - HALVEX_CLOCK_START))" "$*" >&2; }

# The install's progress, a line at every tenth of the download and of the unpacking, from apt's
# status lines ("dlstatus:N:PERCENT:..." and "pmstatus:PACKAGE:PERCENT:..."), as they come.
show_progress() {
  local kind percent shown_dl=0 shown_pm=0 tenth
  while IFS=: read -r kind _ percent _; do
    tenth=${percent%%.*}
    tenth=$((${tenth:-0} / 10))
    case $kind in
    dlstatus) [ "$tenth" -gt "$shown_dl" ] && shown_dl=$tenth && log "downloading: $((tenth * 10)) %" ;;
    pmstatus) [ "$tenth" -gt "$shown_pm" ] && [ "$tenth" -lt 10 ] && shown_pm=$tenth &&
      log "installing: $((tenth * 10)) %" ;; # 100 % once apt has ended well (install_packages)
    esac
  done
  return 0
}

# Whether this machine's kernel runs 32-bit Linux programs (Debian's 32-bit Wine is one): a
# 96-byte 32-bit program that only exits with status 42, run once. A kernel without 32-bit
# support refuses to start it.
# HALVEX_NO_32BIT_LINUX=1 answers no, as such a kernel would (to try what runs there).
kernel_runs_32bit() {
  [ "${HALVEX_NO_32BIT_LINUX:-}" != 1 ] || return 1
  local probe status=0
  probe=$(mktemp)
  {
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'     # 32-bit, little-endian
    printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00' # program, i386, entry
    printf '\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00'
    printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08' # one loaded segment
    printf '\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
    printf '\xb8\x01\x00\x00\x00\xbb\x2a\x00\x00\x00\xcd\x80' # exit(42)
  } >"$probe"
  chmod +x "$probe"
  "$probe" 2>/dev/null || status=$?
  rm -f "$probe"
  [ "$status" = 42 ]
}

# How this machine's Wine runs 32-bit Windows programs: "multiarch" (Debian's 32-bit Wine, made of
# 32-bit Linux programs; it can make a 32-bit prefix), "wow64" (Wine's newer 32-bit mode, inside
# the 64-bit Wine: no 32-bit Linux program, no 32-bit prefix) or "none".
wine_32bit_way() {
  if [ -f /usr/lib/i386-linux-gnu/wine/i386-windows/kernel32.dll ] && kernel_runs_32bit; then
    echo multiarch
  elif [ -f /usr/lib/x86_64-linux-gnu/wine/i386-windows/kernel32.dll ]; then
    echo wow64
  else
    echo none
  fi
}
# The Wine packages installed, "name:architecture version" each.
wine_packages() {
  dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture} ${Version}\n' 'wine*' 'libwine*' \
    2>/dev/null | awk '$1 == "ii" { printf "%s%s %s", sep, $2, $3; sep = ", " }'
}

# A check run beside the tests, as a test program of the summary's (scripts/summarize-results):
# in a results file of CTest's form, passed, or failed with the first line of its log that says
# why (a "FAIL" or "===" line, else its last line). The file is made on its first check.
record_check() { # XML NAME STATUS LOG
  local why
  [ -f "$1" ] || echo '<testsuite name="checks">' >"$1"
  sed -i '/^<\/testsuite>$/d' "$1"
  if [ "$3" = 0 ]; then
    echo "  <testcase name=\"$2\" status=\"run\" result=\"completed\"/>" >>"$1"
  else
    why=$(grep -m1 -E '^(FAIL|===)' "$4" || tail -n 1 "$4")
    why=$(sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g; s/"/\&quot;/g' <<<"$why")
    echo "  <testcase name=\"$2\" status=\"run\"><failure message=\"$why\"/></testcase>" >>"$1"
  fi
  echo '</testsuite>' >>"$1"
}

# Wine's servers share a wine-XXXXXX folder in /tmp (each session's stop removes its server's own
# folder in it): a script removes those its sessions made once they are empty.
wine_temp_folders() { ls -d /tmp/wine-* 2>/dev/null || true; }
remove_empty_wine_folders_since() { # LISTING: wine_temp_folders as it was before
  local folder
  for folder in $(comm -13 <(sort <<<"$1") <(wine_temp_folders | sort)); do
    rmdir "$folder" 2>/dev/null || true
  done
}
