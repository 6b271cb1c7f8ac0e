# SPDX-License-Identifier: MIT
# What the two mingw-w64 toolchain files share; DETMATH_MINGW_TRIPLET names the target.
set(CMAKE_C_COMPILER ${DETMATH_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DETMATH_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${DETMATH_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DETMATH_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's runtime (libgcc, libstdc++, winpthread) linked in statically, so the
# programs and the DLL run without the mingw-w64 DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

# Run the programs built here (tests, gtest discovery) under wine, when it is there.
find_program(DETMATH_WINE NAMES wine wine64 wine-stable)
if(DETMATH_WINE AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DETMATH_WINE})
endif()
