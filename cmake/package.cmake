# SPDX-License-Identifier: MIT
# cpack -G DEB (in the build directory): one Debian package, detmath, of everything the
# install rules install: the library, the headers, the CMake and pkg-config files and the
# detmath command. Configure with -DCMAKE_INSTALL_PREFIX=/usr for a system package;
# dpkg-shlibdeps (Debian: dpkg-dev) fills in the run-time dependencies.
set(CPACK_PACKAGE_NAME detmath)
set(CPACK_PACKAGE_VENDOR "the detmath developers")
set(CPACK_PACKAGE_CONTACT "the detmath developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_GENERATOR DEB)
include(CPack)
