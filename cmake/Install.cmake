# Installs the libraries, their headers and the CMake package Chslet (target Chslet::Chslet).
include(CMakePackageConfigHelpers)
set(CHSL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Chslet)

install(TARGETS platform_core platform_qt Chslet Chslet_startup EXPORT ChsletTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/chslet
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/chslet)
foreach(layer rtl classes controls)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/platform/${layer}
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/chslet/platform FILES_MATCHING PATTERN "*.h")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/platform/qt/QtWidgetset.h
    DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/chslet/platform/qt)
install(FILES ${PROJECT_SOURCE_DIR}/Chslet/Chslet.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/chslet/Chslet)
install(EXPORT ChsletTargets NAMESPACE Chslet:: DESTINATION ${CHSL_CMAKE_DIR})

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/ChsletConfig.cmake.in [=[
@PACKAGE_INIT@
include(CMakeFindDependencyMacro)
find_dependency(Qt6 COMPONENTS Widgets)
include("${CMAKE_CURRENT_LIST_DIR}/ChsletTargets.cmake")
]=])
configure_package_config_file(${CMAKE_CURRENT_BINARY_DIR}/ChsletConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/ChsletConfig.cmake INSTALL_DESTINATION ${CHSL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ChsletConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ChsletConfig.cmake
    ${CMAKE_CURRENT_BINARY_DIR}/ChsletConfigVersion.cmake DESTINATION ${CHSL_CMAKE_DIR})
