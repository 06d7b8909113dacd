# Cross-build for arm64 (aarch64) Linux with Debian's g++-aarch64-linux-gnu,
# the programs run under qemu-user-static: debian-cross.cmake.
set(CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
