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
# client and detached from every stream. A stream that is a pipe is replaced,
# for the program, by a file of this script's own, passed on once it has
# ended. Any other (a file, a device, or a closed one, below) is the
# program's as it is, so that a write that fails there, on a full disk or a
# closed output, fails in the program itself; what holds such a stream open
# after the end makes nobody wait.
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

# Wine puts a file of its own on a closed descriptor, where the program's
# writes could land, so a closed output is given to the program as /dev/null
# open for reading: every write fails there, as on a closed one.
for descriptor in 1 2; do
  if ! { : >&"$descriptor"; } 2>/dev/null; then
    eval "exec $descriptor</dev/null"
  fi
done

scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
trap 'exit 143' HUP INT TERM
# Under load, wine now and then fails to start a program at all: a failure
# within hundredths of a second, without a word on either stream. A program
# that ran has said something or succeeded, so such a run is tried again, up
# to three times in all.
# A file passed on as it is shows that the program said something by its
# size; a device, or a closed stream, keeps no trace, and a second try there
# changes nothing that anyone reads.
out_pipe=
err_pipe=
[ -p /dev/fd/1 ] && out_pipe=1
[ -p /dev/fd/2 ] && err_pipe=1
# By the script's own descriptors, which a command substitution replaces.
size() {
  if [ -f "/proc/$$/fd/$1" ]; then wc -c <"/proc/$$/fd/$1"; fi
}
out_size=$(size 1)
err_size=$(size 2)
: >"$scratch/out"
: >"$scratch/err"
tries=0
while :; do
  if [ -n "$out_pipe" ] && [ -n "$err_pipe" ]; then
    wine "$@" >"$scratch/out" 2>"$scratch/err"
  elif [ -n "$out_pipe" ]; then
    wine "$@" >"$scratch/out"
  elif [ -n "$err_pipe" ]; then
    wine "$@" 2>"$scratch/err"
  else
    wine "$@"
  fi
  status=$?
  tries=$((tries + 1))
  if [ "$status" -eq 0 ] || [ -s "$scratch/out" ] || [ -s "$scratch/err" ] ||
    [ "$(size 1)" != "$out_size" ] || [ "$(size 2)" != "$err_size" ] ||
    [ "$tries" -ge 3 ]; then
    break
  fi
done
if [ -n "$out_pipe" ]; then
  cat "$scratch/out"
fi
if [ -n "$err_pipe" ]; then
  cat "$scratch/err" >&2
fi
exit "$status"
