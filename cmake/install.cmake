# SPDX-License-Identifier: MIT
# cmake --install: the headers under include/detmath, the library, the detmath
# command, a CMake package (find_package(detmath CONFIG) gives detmath::detmath) and a
# pkg-config file. Both package files locate the installed tree relative to
# themselves, so the tree may be installed with any --prefix and moved.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(DETMATH_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/detmath)

# Components: detmath_runtime (the shared library), detmath_development (headers, the
# static library or the shared library's link name, the CMake and pkg-config files),
# detmath_tools (the detmath command). The include directory reaches the export through
# the target's INSTALL_INTERFACE alone.
install(TARGETS detmath EXPORT detmathTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT detmath_development
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT detmath_runtime NAMELINK_COMPONENT detmath_development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT detmath_runtime)
if(TARGET detmath_cli)
  install(TARGETS detmath_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT detmath_tools)
endif()
if(TARGET detmath_cli AND BUILD_SHARED_LIBS AND NOT WIN32)
  # The installed command finds the installed shared library next to it.
  file(RELATIVE_PATH DETMATH_BIN_TO_LIB "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_LIBDIR}")
  if(APPLE)
    set_target_properties(detmath_cli PROPERTIES INSTALL_RPATH "@loader_path/${DETMATH_BIN_TO_LIB}")
  else()
    set_target_properties(detmath_cli PROPERTIES INSTALL_RPATH "$ORIGIN/${DETMATH_BIN_TO_LIB}")
  endif()
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/detmath DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT detmath_development)

install(EXPORT detmathTargets NAMESPACE detmath:: DESTINATION ${DETMATH_CMAKE_DIR} COMPONENT detmath_development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/detmathConfig.cmake.in
  ${PROJECT_BINARY_DIR}/detmathConfig.cmake INSTALL_DESTINATION ${DETMATH_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/detmathConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/detmathConfig.cmake ${PROJECT_BINARY_DIR}/detmathConfigVersion.cmake
  DESTINATION ${DETMATH_CMAKE_DIR} COMPONENT detmath_development)

# detmath.pc: prefix relative to the file's own directory (${pcfiledir}), unless the
# library or include directory is given as an absolute path.
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(DETMATH_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
  set(DETMATH_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
  set(DETMATH_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
else()
  file(RELATIVE_PATH DETMATH_PC_UP "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  string(REGEX REPLACE "/$" "" DETMATH_PC_UP "${DETMATH_PC_UP}")
  set(DETMATH_PC_PREFIX "\${pcfiledir}/${DETMATH_PC_UP}")
  set(DETMATH_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
  set(DETMATH_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
# A static library vectorised with Highway needs -lhwy beside it.
set(DETMATH_PC_LIBS_EXTRA "")
if(DETMATH_HAVE_HIGHWAY AND NOT BUILD_SHARED_LIBS)
  set(DETMATH_PC_LIBS_EXTRA " -lhwy")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/detmath.pc.in ${PROJECT_BINARY_DIR}/detmath.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/detmath.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT detmath_development)
