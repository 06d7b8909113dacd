#!/bin/sh
# Runs a Windows program under Wine, for CTest and test discovery, and ends
# when the program ends.
#
#   wine-run.sh PROFILE PROGRAM [ARGUMENT ...]
#
# PROFILE is the Wine profile (WINEPREFIX) to run it in, a folder of the
# build rather than ~/.wine; the first run makes it, which takes some seconds
# and about 700 MB.
#
# What wine starts for itself, its server and the services of the prefix,
# inherits the standard streams and keeps them open after the program has
# ended, so that a caller reading them to their end would wait long past it.
# So the server is started first, persistent for a few minutes after its last
# client and detached from every stream, and the program writes to files of
# this script's own, which are passed on once it has ended.
if [ $# -lt 2 ]; then
  echo "usage: $0 PROFILE PROGRAM [ARGUMENT ...]" >&2
  exit 2
fi
WINEPREFIX=$(mkdir -p "$1" && cd "$1" && pwd) || exit 1
export WINEPREFIX
shift
# Wine's own messages, which no test expects, stay off the console.
export WINEDEBUG=-all
# No prompts to install Mono or Gecko when the prefix is first made, and no
# menu entries written into the user's home.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"

# Runs that start together wait for the one that makes the profile.
if [ ! -e "$WINEPREFIX/system.reg" ]; then
  (
    flock 9
    if [ ! -e "$WINEPREFIX/system.reg" ]; then
      echo "wine-run.sh: making the Wine profile $WINEPREFIX, once" >&2
      wineboot --init </dev/null >/dev/null 2>&1
      wineserver --wait
    fi
  ) 9>"$WINEPREFIX.lock"
fi

# The start fails, harmlessly, where a server already runs.
wineserver -p300 </dev/null >/dev/null 2>&1

scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
trap 'exit 143' HUP INT TERM
# Under load, wine now and then fails to start a program at all: a failure
# within hundredths of a second, without a word on either stream. A program
# that ran has said something or succeeded, so such a run is tried again, up
# to three times in all.
tries=0
while :; do
  wine "$@" >"$scratch/out" 2>"$scratch/err"
  status=$?
  tries=$((tries + 1))
  if [ "$status" -eq 0 ] || [ -s "$scratch/out" ] || [ -s "$scratch/err" ] ||
    [ "$tries" -ge 3 ]; then
    break
  fi
done
cat "$scratch/out"
cat "$scratch/err" >&2
exit "$status"
