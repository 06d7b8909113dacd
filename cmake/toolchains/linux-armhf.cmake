# Cross-build for 32-bit armhf Linux with Debian's g++-arm-linux-gnueabihf,
# the programs run under qemu-user-static: debian-cross.cmake.
set(CROSS_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
