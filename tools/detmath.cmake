# SPDX-License-Identifier: MIT
# The detmath command (tools/detmath.cpp): eval, list and fingerprint. Its parsing,
# table and fingerprint live in a small library that the tests link as well.
add_library(detmath_cli_support STATIC
  ${CMAKE_CURRENT_LIST_DIR}/numbers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/functions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fingerprint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snapshot.cpp)
target_include_directories(detmath_cli_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(detmath_cli_support PUBLIC detmath)
# The registry, src/registry.def, drives the table of functions.
target_include_directories(detmath_cli_support PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(detmath_cli_support PRIVATE ${DETMATH_EXACT_FLAGS} ${DETMATH_WARNINGS})
set_target_properties(detmath_cli_support PROPERTIES CXX_EXTENSIONS OFF)

add_executable(detmath_cli ${CMAKE_CURRENT_LIST_DIR}/detmath.cpp)
target_link_libraries(detmath_cli PRIVATE detmath_cli_support)
target_compile_definitions(detmath_cli PRIVATE DETMATH_VERSION="${PROJECT_VERSION}")
target_compile_options(detmath_cli PRIVATE ${DETMATH_EXACT_FLAGS} ${DETMATH_WARNINGS})
set_target_properties(detmath_cli PROPERTIES OUTPUT_NAME detmath CXX_EXTENSIONS OFF
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/bin)

# domain_scan (tools/domain_scan.cpp): every argument whose result is a NaN made by the
# library, and its bits; docs/domain_errors.md holds its exhaustive run.
find_package(Threads)
if(TARGET Threads::Threads)
  add_executable(detmath_domain_scan ${CMAKE_CURRENT_LIST_DIR}/domain_scan.cpp)
  target_link_libraries(detmath_domain_scan PRIVATE detmath_cli_support Threads::Threads)
  target_compile_options(detmath_domain_scan PRIVATE ${DETMATH_EXACT_FLAGS} ${DETMATH_WARNINGS})
  set_target_properties(detmath_domain_scan PROPERTIES OUTPUT_NAME domain_scan CXX_EXTENSIONS OFF)
endif()

# batch_verify: every array function against its scalar function on every Highway
# target the processor supports (docs/batch.md); a stride sample of it is a test.
find_package(Threads REQUIRED)
add_executable(detmath_batch_verify ${CMAKE_CURRENT_LIST_DIR}/batch_verify.cpp)
target_link_libraries(detmath_batch_verify PRIVATE detmath_internal Threads::Threads)
target_compile_features(detmath_batch_verify PRIVATE cxx_std_20)
target_compile_options(detmath_batch_verify PRIVATE ${DETMATH_EXACT_FLAGS} ${DETMATH_WARNINGS})
set_target_properties(detmath_batch_verify PROPERTIES OUTPUT_NAME batch_verify CXX_EXTENSIONS OFF)
