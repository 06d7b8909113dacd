# Cross-build for 64-bit RISC-V Linux (riscv64) with Debian's
# g++-riscv64-linux-gnu, the programs run under qemu-user-static:
# debian-cross.cmake. qemu's default processor adds the bit-manipulation
# extensions to riscv64's baseline, RV64GC; they are turned off.
set(CROSS_TRIPLET riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(CROSS_QEMU_CPU rv64,zba=false,zbb=false,zbc=false,zbs=false)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
