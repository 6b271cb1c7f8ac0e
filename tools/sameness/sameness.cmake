# SPDX-License-Identifier: MIT
# detmath_sameness (built with the tests): the library against the forms its faster
# functions replaced (tools/sameness/README.md). The replaced forms are built as the
# library is, with the same exactness flags, in the namespace detmath_prev.
set(DETMATH_PREV_DIR ${CMAKE_CURRENT_LIST_DIR}/prev)
file(GLOB_RECURSE DETMATH_PREV_SOURCES CONFIGURE_DEPENDS ${DETMATH_PREV_DIR}/*.cpp)
add_library(detmath_prev STATIC ${DETMATH_PREV_SOURCES})
target_include_directories(detmath_prev PRIVATE ${DETMATH_PREV_DIR})
target_compile_definitions(detmath_prev PRIVATE detmath=detmath_prev)
target_compile_features(detmath_prev PRIVATE cxx_std_20)
target_compile_options(detmath_prev PRIVATE ${DETMATH_EXACT_FLAGS})
set_target_properties(detmath_prev PROPERTIES CXX_EXTENSIONS OFF)

find_package(Threads REQUIRED)
add_executable(detmath_sameness ${CMAKE_CURRENT_LIST_DIR}/sameness.cpp ${CMAKE_CURRENT_LIST_DIR}/forward.cpp)
target_link_libraries(detmath_sameness PRIVATE detmath detmath_prev Threads::Threads)
target_include_directories(detmath_sameness PRIVATE ${PROJECT_SOURCE_DIR}/src)  # core/bits.hpp
target_compile_options(detmath_sameness PRIVATE ${DETMATH_EXACT_FLAGS} ${DETMATH_WARNINGS})
set_target_properties(detmath_sameness PROPERTIES CXX_EXTENSIONS OFF)

# A stride of every sweep (about a million arguments per function); the exhaustive
# run (--stride 1) is recorded in docs/sameness.md.
add_test(NAME Sameness.StrideAgainstReplacedForms COMMAND detmath_sameness --stride 4099 --threads 2)
