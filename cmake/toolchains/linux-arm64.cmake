# Cross-build for arm64 (aarch64) Linux with Debian's g++-aarch64-linux-gnu, the programs run
# under qemu-user-static (apt-get install --no-install-recommends
# qemu-user-static), which finds their loader and libraries in the cross
# tree. Nothing is registered with the kernel: the emulator is named.
set(CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static -L /usr/aarch64-linux-gnu)
