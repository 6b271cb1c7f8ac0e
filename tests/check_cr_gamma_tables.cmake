# SPDX-License-Identifier: MIT
# src/cr/gamma_tables.hpp is exactly what cr_gamma_gen prints (the fits are deterministic:
# MPFR at 320 bits, rounded once).  cmake -DGEN=<cr_gamma_gen> -DFILE=<src/cr/gamma_tables.hpp> -P check_cr_gamma_tables.cmake
execute_process(COMMAND ${GEN} OUTPUT_VARIABLE generated ERROR_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cr_gamma_gen failed: ${rc}")
endif()
file(READ ${FILE} source)
if(NOT source STREQUAL generated)
  message(FATAL_ERROR "${FILE} differs from the output of cr_gamma_gen: regenerate it (./build/cr_gamma_gen > src/cr/gamma_tables.hpp)")
endif()
