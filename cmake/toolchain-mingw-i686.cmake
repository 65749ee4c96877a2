# Windows x86 (32-bit): runs on every Windows the game runs on, 32-bit or 64-bit.
set(TOOLCHAIN_PREFIX i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR X86)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
