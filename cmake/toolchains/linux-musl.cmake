# Cross-build for x86-64 Linux on musl, as Alpine has it, with zig 0.11,
# which brings musl and libc++; cmake/zig-install.sh installs it. The
# programs are linked statically and run here as they are.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZIG_TARGET x86_64-linux-musl)
include(${CMAKE_CURRENT_LIST_DIR}/zig/toolchain.cmake)

# Libraries and packages come from zig's musl tree only, never from the
# build machine's glibc.
set(CMAKE_FIND_ROOT_PATH ${ZIG_LIB_DIR}/libc/musl)
