# Installs libchslet, its public headers under include/chslet and the CMake package Chslet
# (target Chslet::Chslet). Components: Runtime (the shared library), Development (headers,
# CMake package, pkg-config file, the library's link name, static libraries); the programs
# install themselves as the components chslpick and demo.
include(CMakePackageConfigHelpers)
set(CHSL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Chslet)
set(CHSL_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/chslet)

# The platform's public headers (cmake/PublicHeaders.cmake), by layer folder.
foreach(header ${CHSL_PUBLIC_HEADERS})
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/platform/${header}
        DESTINATION ${CHSL_INCLUDE_DIR}/${folder} COMPONENT Development)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/Chslet/Chslet.h DESTINATION ${CHSL_INCLUDE_DIR}
    COMPONENT Development)
# The tree's spelling, #include "Chslet/Chslet.h", kept for hosts written against it.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/forward/Chslet.h
    "#pragma once\n// The tree's spelling of <chslet/Chslet.h>.\n#include \"../Chslet.h\"\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/forward/Chslet.h DESTINATION ${CHSL_INCLUDE_DIR}/Chslet
    COMPONENT Development)

if(BUILD_SHARED_LIBS)
    install(TARGETS libchslet EXPORT ChsletTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
            NAMELINK_COMPONENT Development)
else()
    install(TARGETS libchslet ${chsl_layers} Chslet_startup EXPORT ChsletTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development
        OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/chslet COMPONENT Development)
endif()
install(EXPORT ChsletTargets NAMESPACE Chslet:: DESTINATION ${CHSL_CMAKE_DIR}
    COMPONENT Development)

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
    ${CMAKE_CURRENT_BINARY_DIR}/ChsletConfigVersion.cmake DESTINATION ${CHSL_CMAKE_DIR}
    COMPONENT Development)
