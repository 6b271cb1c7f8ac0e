# SPDX-License-Identifier: MIT
# The vector kernels must contain no fused multiply-add and no approximate reciprocal
# or square root: some Highway targets enable FMA instructions, and a compiler that
# contracted a*b + c there would change result bits. Disassembles every object of
# the library listed in OBJECTS (a file, one path a line) and fails on any of them.
# The correctly rounded family's vector kernels (src/batch/cr_*.cpp) are left out: their
# bits are fixed by correct rounding, and their error bounds allow for fused operations.
file(STRINGS "${OBJECTS}" objects)
list(FILTER objects EXCLUDE REGEX "/batch/cr_[^/]*\\.o(bj)?$")
set(found "")
foreach(obj IN LISTS objects)
  execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${obj}" OUTPUT_VARIABLE asm RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${obj}")
  endif()
  string(REGEX MATCHALL "[ \t](v?fn?m(add|sub)[0-9a-z]*|vrcp[0-9a-z]*|v?rsqrt[0-9a-z]*|v?rcpps|v?rcpss)[ \t]" hits "${asm}")
  if(hits)
    list(REMOVE_DUPLICATES hits)
    string(APPEND found "${obj}: ${hits}\n")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "fused or approximate instructions in the library:\n${found}")
endif()
list(LENGTH objects n)
message(STATUS "${n} objects, no fused multiply-add, no approximate reciprocal or square root")
