# SPDX-License-Identifier: MIT
# src/cr/bessel_tables.hpp is exactly what cr_bessel_gen prints (the fits are deterministic:
# MPFR at 192 bits, rounded once).  cmake -DGEN=<cr_bessel_gen> -DFILE=<src/cr/bessel_tables.hpp> -P check_cr_bessel_tables.cmake
execute_process(COMMAND ${GEN} OUTPUT_VARIABLE generated ERROR_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cr_bessel_gen failed: ${rc}")
endif()
file(READ ${FILE} source)
if(NOT source STREQUAL generated)
  message(FATAL_ERROR "${FILE} differs from the output of cr_bessel_gen: regenerate it (./build/cr_bessel_gen > src/cr/bessel_tables.hpp)")
endif()
