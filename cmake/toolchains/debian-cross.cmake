# What Debian's cross compilers for Linux have in common: the compilers named
# by their triplet, libraries and headers found in that triplet's tree only,
# and the emulator that runs the programs. The toolchain file that includes
# this sets CROSS_TRIPLET and CMAKE_SYSTEM_PROCESSOR first, and may set:
#   CROSS_QEMU_CPU   the processor qemu emulates, where its default would
#                    take instructions that the architecture's baseline lacks
#   CROSS_RUNS_HERE  ON where this kernel runs the programs itself: no
#                    emulator
# CI reads the triplet from its set() line to install g++-TRIPLET, and
# qemu-user-static unless CROSS_RUNS_HERE is ON.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CROSS_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu-user-static (apt-get install --no-install-recommends
# qemu-user-static), which finds the programs' loader and libraries in the
# cross tree. It is named here, as qemu names the triplet's processor, so
# that nothing is registered with the kernel.
if(NOT CROSS_RUNS_HERE)
  string(REGEX REPLACE "-.*" "" cross_qemu_arch "${CROSS_TRIPLET}")
  string(REGEX REPLACE "^powerpc" "ppc" cross_qemu_arch "${cross_qemu_arch}")
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-${cross_qemu_arch}-static
                                    -L /usr/${CROSS_TRIPLET})
  if(CROSS_QEMU_CPU)
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -cpu ${CROSS_QEMU_CPU})
  endif()
endif()
