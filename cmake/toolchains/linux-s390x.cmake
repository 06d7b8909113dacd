# Cross-build for big-endian s390x Linux with Debian's g++-s390x-linux-gnu,
# the programs run under qemu-user-static: debian-cross.cmake.
set(CROSS_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
