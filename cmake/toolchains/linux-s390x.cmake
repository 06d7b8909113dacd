# Cross-build for s390x Linux with Debian's g++-s390x-linux-gnu, the programs run
# under qemu-user-static (apt-get install --no-install-recommends
# qemu-user-static), which finds their loader and libraries in the cross
# tree. Nothing is registered with the kernel: the emulator is named.
set(CROSS_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-s390x-static -L /usr/s390x-linux-gnu)
