# Cross-build for armhf Linux with Debian's g++-arm-linux-gnueabihf, the programs run
# under qemu-user-static (apt-get install --no-install-recommends
# qemu-user-static), which finds their loader and libraries in the cross
# tree. Nothing is registered with the kernel: the emulator is named.
set(CROSS_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-arm-static -L /usr/arm-linux-gnueabihf)
