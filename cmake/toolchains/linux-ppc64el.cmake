# Cross-build for little-endian 64-bit PowerPC Linux (ppc64el) with Debian's
# g++-powerpc64le-linux-gnu, the programs run under qemu-user-static:
# debian-cross.cmake. qemu's default processor is a later POWER; ppc64el's
# baseline is POWER8.
set(CROSS_TRIPLET powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(CROSS_QEMU_CPU power8)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
