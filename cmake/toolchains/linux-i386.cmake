# Cross-build for 32-bit x86 Linux with Debian's g++-i686-linux-gnu. The
# programs run on the 64-bit kernel itself: they are linked to load through
# the cross tree's loader and libraries, so that no emulator is needed and
# no 32-bit library has to be installed on the machine. So these programs
# are for a 64-bit machine with the cross tree; for an i386 system itself,
# build without the two linker flags.
set(CROSS_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CROSS_RUNS_HERE ON)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-Wl,--dynamic-linker=/usr/${CROSS_TRIPLET}/lib/ld-linux.so.2 -Wl,-rpath,/usr/${CROSS_TRIPLET}/lib")
