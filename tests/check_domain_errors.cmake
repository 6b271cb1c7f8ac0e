# SPDX-License-Identifier: MIT
# Evaluates every call of TABLE (tests/domain_errors.txt, or tests/nan_operands.txt with
# WHAT naming its calls) with `CLI eval --bits`, run through EMULATOR if given (a list:
# qemu-aarch64-static -L ...), and fails naming each call whose result bits differ from
# the table's.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED WHAT)
  set(WHAT "domain errors")
endif()
file(STRINGS ${TABLE} lines REGEX "^[a-z]")
set(failed 0)
set(count 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
  list(POP_BACK fields want)
  execute_process(COMMAND ${EMULATOR} ${CLI} eval --bits ${fields}
                  OUTPUT_VARIABLE out RESULT_VARIABLE status)
  string(REGEX MATCH "^[^\n]*" first "${out}")
  string(REGEX MATCH "[^ ]+$" got "${first}")
  math(EXPR count "${count} + 1")
  if(NOT status EQUAL 0 OR NOT got STREQUAL want)
    message("  ${line}: got '${first}' (status ${status})")
    math(EXPR failed "${failed} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no calls read from ${TABLE}")
endif()
if(failed)
  message(FATAL_ERROR "${failed} of ${count} ${WHAT} differ from ${TABLE}")
endif()
message("${count} ${WHAT} as in ${TABLE}")
