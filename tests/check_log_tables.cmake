# SPDX-License-Identifier: MIT
# The logarithm tables in src/explog/log_kernels.hpp are exactly what their generator prints.
# cmake -DGEN=<log_tables_gen> -DSRC=<log_kernels.hpp> -P check_log_tables.cmake
execute_process(COMMAND ${GEN} OUTPUT_VARIABLE generated RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "log_tables_gen failed: ${rc}")
endif()
file(READ ${SRC} source)
string(REGEX MATCH "// BEGIN GENERATED TABLES\n(.*)// END GENERATED TABLES" found "${source}")
if(NOT found)
  message(FATAL_ERROR "no generated tables found in ${SRC}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL generated)
  message(FATAL_ERROR "the tables in ${SRC} differ from the output of log_tables_gen: regenerate them")
endif()
