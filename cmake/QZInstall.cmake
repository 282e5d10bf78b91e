# `cmake --install BUILD --prefix P` installs the library with its version in the file name and the
# soname, every header of the toolkit under P/include/quorvane (the include root: callers write
# #include "api/qzmolio.h" as the sources do), a CMake package (find_package(quorvane) gives the
# imported target quorvane::qzchem) and a pkg-config file. The installed library and modules carry
# no debug information unless QZ_INSTALL_DEBUG_INFO is set. The Python package is installed by
# python/CMakeLists.txt.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

option(QZ_INSTALL_DEBUG_INFO "Keep the debug information of the installed library and modules" OFF)

set(QZ_INSTALL_INCLUDE_ROOT "${CMAKE_INSTALL_INCLUDEDIR}/quorvane")
set(QZ_INSTALL_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/quorvane")
set(QZ_INSTALL_PKGCONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

# Before 1.0 every minor version may change the interface, so it is part of the soname.
set_target_properties(qzchem PROPERTIES
  VERSION "${PROJECT_VERSION}"
  SOVERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")

install(TARGETS qzchem EXPORT quorvaneTargets
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  INCLUDES DESTINATION "${QZ_INSTALL_INCLUDE_ROOT}")
install(DIRECTORY ${QZ_SUBSYSTEM_DIRS} api "${QZ_GENERATED_DIR}/"
  DESTINATION "${QZ_INSTALL_INCLUDE_ROOT}"
  FILES_MATCHING PATTERN "*.h")

install(EXPORT quorvaneTargets NAMESPACE quorvane:: DESTINATION "${QZ_INSTALL_CMAKE_DIR}")
configure_package_config_file(cmake/quorvaneConfig.cmake.in
  "${CMAKE_BINARY_DIR}/install/quorvaneConfig.cmake" INSTALL_DESTINATION "${QZ_INSTALL_CMAKE_DIR}")
write_basic_package_version_file("${CMAKE_BINARY_DIR}/install/quorvaneConfigVersion.cmake"
  COMPATIBILITY SameMinorVersion)
install(FILES "${CMAKE_BINARY_DIR}/install/quorvaneConfig.cmake"
              "${CMAKE_BINARY_DIR}/install/quorvaneConfigVersion.cmake"
  DESTINATION "${QZ_INSTALL_CMAKE_DIR}")

# The pkg-config file finds the prefix from its own place, so it holds wherever the tree is
# installed (--prefix at install time, DESTDIR).
file(RELATIVE_PATH QZ_PKGCONFIG_TO_PREFIX "/prefix/${QZ_INSTALL_PKGCONFIG_DIR}" "/prefix")
string(REGEX REPLACE "/$" "" QZ_PKGCONFIG_TO_PREFIX "${QZ_PKGCONFIG_TO_PREFIX}")
configure_file(cmake/quorvane.pc.in "${CMAKE_BINARY_DIR}/install/quorvane.pc" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/install/quorvane.pc" DESTINATION "${QZ_INSTALL_PKGCONFIG_DIR}")

# Strips the debug information of an installed binary (a path below the prefix).
function(qz_install_strip_debug relative_path)
  if(QZ_INSTALL_DEBUG_INFO)
    return()
  endif()
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --strip-debug
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${relative_path}\" COMMAND_ERROR_IS_FATAL ANY)")
endfunction()
qz_install_strip_debug("${CMAKE_INSTALL_LIBDIR}/libqzchem.so.${PROJECT_VERSION}")
