# SPDX-License-Identifier: MIT
# `detmath eval` in a process linked with -ffast-math: the library's bits on standard
# output, and a note on standard error that the environment was not the default. CLI is
# run through EMULATOR if given.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${EMULATOR} ${CLI} eval --bits pow 0x40000000 0x3f000000
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT out MATCHES "0x3fb504f3\n$")
  message(FATAL_ERROR "detmath eval pow 2 0.5 gave status ${status} and: ${out}${err}")
endif()
if(NOT err MATCHES "floating-point environment was not the default")
  message(FATAL_ERROR "no note of the changed environment on standard error: '${err}'")
endif()
