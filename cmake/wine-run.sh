#!/bin/sh
# Runs a Windows program under Wine, for CTest and test discovery.
#
# Whatever wine starts for itself, its server and the services of the prefix,
# inherits the caller's standard streams and keeps them open long after the
# program ends, so that the caller waits for an end of output that does not
# come. So the first run starts a persistent server and boots the prefix with
# every stream detached; later runs find both up and start neither.
export WINEDEBUG="${WINEDEBUG:--all}"
# No prompts to install Mono or Gecko when the prefix is first made.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
(
  flock 9
  # Succeeds only where no server was running yet.
  if wineserver -p </dev/null >/dev/null 2>&1; then
    wine wineboot </dev/null >/dev/null 2>&1
  fi
) 9>"${TMPDIR:-/tmp}/wine-run-$(id -u).lock"
exec wine "$@"
