# Cross-build for 32-bit armel Linux (ARMv5TE, soft float) with Debian's
# g++-arm-linux-gnueabi, the programs run under qemu-user-static:
# debian-cross.cmake. qemu's default processor takes ARMv7 and later
# instructions, which armel's machines lack; the ARM926EJ-S is ARMv5TE.
set(CROSS_TRIPLET arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(CROSS_QEMU_CPU arm926)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
