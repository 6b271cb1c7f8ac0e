# SPDX-License-Identifier: MIT
# Tests of the detmath command, the fingerprint and the C interface.

# The command's parsing and messages (in detmath_tests, test_cli.cpp).
target_link_libraries(detmath_tests PRIVATE detmath_cli_support)
target_compile_definitions(detmath_tests PRIVATE DETMATH_CLI_PATH="$<TARGET_FILE:detmath_cli>")
add_dependencies(detmath_tests detmath_cli)

# The build's fingerprint equals the committed one. After a function changes or is
# added, regenerate it and the block hashes: build/bin/detmath fingerprint >
# tests/fingerprint.expected; build/bin/detmath fingerprint --blocks > tests/fingerprint.blocks
add_test(NAME Fingerprint.MatchesCommitted
         COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:detmath_cli> "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                 -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/fingerprint.expected
                 -DBLOCKS=${CMAKE_CURRENT_SOURCE_DIR}/fingerprint.blocks
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/check_fingerprint.cmake)

# Every NaN the library makes is 0x7fc00000: the committed table of domain errors, and a
# stride sample of all arguments (any NaN of other bits from non-NaN arguments fails;
# on x86-64 that is what an arithmetic 0/0 or inf - inf left in a function gives).
add_test(NAME DomainErrors.MatchCommittedTable
         COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:detmath_cli> "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                 -DTABLE=${CMAKE_CURRENT_SOURCE_DIR}/domain_errors.txt
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/check_domain_errors.cmake)
if(TARGET detmath_domain_scan)
  add_test(NAME DomainErrors.SampledScanFindsOnlyTheOneNaN COMMAND detmath_domain_scan --stride 65521 --threads 2)
endif()

# Every function called from C99 through detmath.h.
include(CheckLanguage)
check_language(C)
if(CMAKE_C_COMPILER)
  enable_language(C)
  add_executable(detmath_c_test ${CMAKE_CURRENT_SOURCE_DIR}/c/test_capi.c ${CMAKE_CURRENT_SOURCE_DIR}/c/cxx_side.cpp)
  target_link_libraries(detmath_c_test PRIVATE detmath detmath_cli_support)
  # The list of array functions (src/batch/functions.def) drives the test of their C forms.
  target_include_directories(detmath_c_test PRIVATE ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(detmath_c_test PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
  target_compile_options(detmath_c_test PRIVATE
    $<$<C_COMPILER_ID:GNU,Clang,AppleClang>:-Wall -Wextra -Wpedantic -Werror>)
  add_test(NAME CInterface.EveryFunctionFromC99 COMMAND detmath_c_test)
  # detmath.h as C11 reads it holds the registry's signatures (compiled, not run).
  add_library(detmath_c_signatures OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/c/signatures.c)
  target_include_directories(detmath_c_signatures PRIVATE ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(detmath_c_signatures PROPERTIES C_STANDARD 11 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
  target_compile_options(detmath_c_signatures PRIVATE
    $<$<C_COMPILER_ID:GNU,Clang,AppleClang>:-Wall -Wextra -Wpedantic -Werror>)
else()
  message(STATUS "No C compiler: the test of the C interface is left out")
endif()
