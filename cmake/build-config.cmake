# SPDX-License-Identifier: MIT
# Reads cmake/build-config.json, the build rules this file shares with setup.py (the pip
# build): the version, the library's sources, the exactness flags, the visibility and
# the Highway targets. Included before project(), which takes the version from it.
set(DETMATH_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/build-config.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DETMATH_CONFIG_FILE})
file(READ ${DETMATH_CONFIG_FILE} detmath_config)

# var = the JSON array at the path given as the remaining arguments, as a CMake list.
function(detmath_config_list var)
  string(JSON array GET "${detmath_config}" ${ARGN})
  string(JSON n LENGTH "${array}")
  set(items "")
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE ${last})
      string(JSON item GET "${array}" ${i})
      list(APPEND items "${item}")
    endforeach()
  endif()
  set(${var} "${items}" PARENT_SCOPE)
endfunction()

string(JSON DETMATH_CONFIG_VERSION GET "${detmath_config}" version)
string(JSON detmath_sources_dir GET "${detmath_config}" sources recurse)
string(JSON detmath_sources_suffix GET "${detmath_config}" sources suffix)
string(JSON detmath_sources_exclude GET "${detmath_config}" sources exclude_regex)
detmath_config_list(DETMATH_EXACT_FLAGS_GNU_CLANG exact_flags gnu_clang)
detmath_config_list(DETMATH_EXACT_FLAGS_MSVC exact_flags msvc)
string(JSON DETMATH_VISIBILITY GET "${detmath_config}" visibility preset)
detmath_config_list(DETMATH_HWY_DEFINITIONS highway definitions)
string(JSON detmath_vector_dir GET "${detmath_config}" highway vector_sources)
detmath_config_list(DETMATH_VECTOR_FLAGS_GNU_CLANG highway vector_flags_gnu_clang)

get_filename_component(detmath_root ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
file(GLOB_RECURSE DETMATH_SOURCES CONFIGURE_DEPENDS ${detmath_root}/${detmath_sources_dir}/*${detmath_sources_suffix})
list(FILTER DETMATH_SOURCES EXCLUDE REGEX "${detmath_sources_exclude}")
file(GLOB DETMATH_VECTOR_SOURCES ${detmath_root}/${detmath_vector_dir}/*${detmath_sources_suffix})
