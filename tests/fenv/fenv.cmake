# SPDX-License-Identifier: MIT
# The floating-point environment: the library in flushing and directed rounding modes,
# and a program linked with -ffast-math.

# Each mode's tests end within the timeout: a loop that never ends fails here.
add_executable(detmath_fenv_tests ${CMAKE_CURRENT_LIST_DIR}/test_fenv.cpp)
target_link_libraries(detmath_fenv_tests PRIVATE detmath_internal detmath_cli_support GTest::gtest_main)
target_compile_options(detmath_fenv_tests PRIVATE ${DETMATH_WARNINGS} $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-ffp-contract=off>)
set_target_properties(detmath_fenv_tests PROPERTIES CXX_EXTENSIONS OFF)
if(DETMATH_GUARD_EACH_CALL)
  target_compile_definitions(detmath_fenv_tests PRIVATE DETMATH_GUARD_EACH_CALL)  # then unguarded calls give the default bits too
endif()
gtest_discover_tests(detmath_fenv_tests DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 60)

# Where -ffast-math's start-up code sets flush-to-zero (GCC and Clang, x86 and AArch64).
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|aarch64|arm64"
   AND NOT DETMATH_SANITIZE)
  add_executable(detmath_fastmath_test ${CMAKE_CURRENT_LIST_DIR}/fastmath.cpp)
  target_link_libraries(detmath_fastmath_test PRIVATE detmath_cli_support)
  target_compile_options(detmath_fastmath_test PRIVATE -ffast-math ${DETMATH_WARNINGS})
  target_link_options(detmath_fastmath_test PRIVATE -ffast-math)
  set_target_properties(detmath_fastmath_test PROPERTIES CXX_EXTENSIONS OFF)
  add_test(NAME FastMath.DetectedAndGuardedToTheCommittedFingerprint
           COMMAND detmath_fastmath_test ${CMAKE_CURRENT_SOURCE_DIR}/fingerprint.expected)
  set_tests_properties(FastMath.DetectedAndGuardedToTheCommittedFingerprint PROPERTIES TIMEOUT 60)
endif()

# The detmath command itself linked with -ffast-math: it says so on standard error and
# still gives the committed bits.
if(TARGET detmath_fastmath_test)
  add_executable(detmath_cli_fastmath ${PROJECT_SOURCE_DIR}/tools/cli/detmath.cpp)
  target_link_libraries(detmath_cli_fastmath PRIVATE detmath_cli_support)
  target_compile_definitions(detmath_cli_fastmath PRIVATE DETMATH_VERSION="${PROJECT_VERSION}")
  target_compile_options(detmath_cli_fastmath PRIVATE ${DETMATH_WARNINGS})
  target_link_options(detmath_cli_fastmath PRIVATE -ffast-math)
  set_target_properties(detmath_cli_fastmath PROPERTIES CXX_EXTENSIONS OFF)
  add_test(NAME FastMath.CommandGivesTheCommittedFingerprint
           COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:detmath_cli_fastmath> "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                   -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/fingerprint.expected
                   -DBLOCKS=${CMAKE_CURRENT_SOURCE_DIR}/fingerprint.blocks
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/check_fingerprint.cmake)
  add_test(NAME FastMath.CommandSaysSo
           COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:detmath_cli_fastmath> "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                   -P ${CMAKE_CURRENT_LIST_DIR}/check_cli_fastmath.cmake)
endif()
