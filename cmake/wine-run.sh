#!/bin/sh
# Runs a Windows program under Wine, for CTest and test discovery, and ends
# when the program ends.
#
# What wine starts for itself, its server and the services of the prefix,
# inherits the standard streams and keeps them open after the program has
# ended, so that a caller reading them to their end would wait long past it.
# So the server is started first, persistent for a few minutes after its last
# client and detached from every stream, and the program writes to files of
# this script's own, which are passed on once it has ended.
export WINEDEBUG="${WINEDEBUG:--all}"
# No prompts to install Mono or Gecko when the prefix is first made.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# The server needs the prefix's folder; wine fills it on its first run. The
# start fails, harmlessly, where a server already runs.
mkdir -p "${WINEPREFIX:-$HOME/.wine}"
wineserver -p300 </dev/null >/dev/null 2>&1

scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
trap 'exit 143' HUP INT TERM
wine "$@" >"$scratch/out" 2>"$scratch/err"
status=$?
cat "$scratch/out"
cat "$scratch/err" >&2
exit "$status"
