# SPDX-License-Identifier: MIT
# Runs `detmath fingerprint` (CLI, through EMULATOR if given) and compares its output with the committed EXPECTED,
# and its block hashes with the committed BLOCKS. On a difference, prints the diff against
# BLOCKS: each changed function with its first changed block of inputs.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${EMULATOR} ${CLI} fingerprint OUTPUT_VARIABLE got RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "detmath fingerprint failed with status ${status}")
endif()
execute_process(COMMAND ${EMULATOR} ${CLI} fingerprint --blocks OUTPUT_VARIABLE got_blocks RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "detmath fingerprint --blocks failed with status ${status}")
endif()
file(READ ${EXPECTED} want)
file(READ ${BLOCKS} want_blocks)
string(CONCAT regenerate "If a function was changed or added on purpose, regenerate both:\n"
                          "  build/bin/detmath fingerprint > tests/fingerprint.expected\n"
                          "  build/bin/detmath fingerprint --blocks > tests/fingerprint.blocks")
if(got STREQUAL want AND got_blocks STREQUAL want_blocks)
  return()
endif()
if(got STREQUAL want)
  message(FATAL_ERROR "The fingerprint equals ${EXPECTED} but the block hashes differ from ${BLOCKS}. ${regenerate}")
endif()
execute_process(COMMAND ${EMULATOR} ${CLI} fingerprint --diff ${BLOCKS} OUTPUT_VARIABLE changes)
message("${changes}")
message(FATAL_ERROR "The fingerprint differs from ${EXPECTED}. The first changed input of each function, "
                    "with both results: build the reference revision, run `detmath fingerprint --dump ref.res` "
                    "there and `detmath fingerprint --diff ref.res` here. ${regenerate}")
