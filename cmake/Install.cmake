# Installs libchslet, its public headers under include/chslet and the CMake package Chslet
# (target Chslet::Chslet). Components: Runtime (the shared library), Development (headers,
# CMake package, pkg-config file, the library's link name, static libraries); the programs
# install themselves as the components chslpick and demo. A shared build also offers the
# static libraries as the component StaticDevelopment, left out of a plain install: what
# Development holds in a static build, from the archives the shared library is made of.
include(CMakePackageConfigHelpers)
set(CHSL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Chslet)
set(CHSL_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/chslet)

# The tree's spelling, #include "Chslet/Chslet.h", kept for hosts written against it.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/forward/Chslet.h
    "#pragma once\n// The tree's spelling of <chslet/Chslet.h>.\n#include \"../Chslet.h\"\n")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/ChsletConfig.cmake.in [=[
@PACKAGE_INIT@
include(CMakeFindDependencyMacro)
find_dependency(Qt6 COMPONENTS Widgets)
include("${CMAKE_CURRENT_LIST_DIR}/@chsl_targets_file@")
]=])
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/ChsletConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)

# The headers and the CMake package of the export set EXPORT (its targets installed apart),
# as the component COMPONENT; further arguments (EXCLUDE_FROM_ALL) go to every install().
function(chsl_install_interface export component)
    set(where COMPONENT ${component} ${ARGN})
    # The platform's public headers (cmake/PublicHeaders.cmake), by layer folder.
    foreach(header ${CHSL_PUBLIC_HEADERS})
        get_filename_component(folder ${header} DIRECTORY)
        install(FILES ${PROJECT_SOURCE_DIR}/platform/${header}
            DESTINATION ${CHSL_INCLUDE_DIR}/${folder} ${where})
    endforeach()
    install(FILES ${PROJECT_SOURCE_DIR}/Chslet/Chslet.h DESTINATION ${CHSL_INCLUDE_DIR} ${where})
    foreach(header ${CHSL_CHOOSER_PUBLIC_HEADERS})
        get_filename_component(folder ${header} DIRECTORY)
        install(FILES ${PROJECT_SOURCE_DIR}/Chslet/${header}
            DESTINATION ${CHSL_INCLUDE_DIR}/${folder} ${where})
    endforeach()
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/forward/Chslet.h
        DESTINATION ${CHSL_INCLUDE_DIR}/Chslet ${where})
    install(EXPORT ${export} NAMESPACE Chslet:: DESTINATION ${CHSL_CMAKE_DIR} ${where})
    set(chsl_targets_file ${export}.cmake)
    set(config ${CMAKE_CURRENT_BINARY_DIR}/${export}/ChsletConfig.cmake)
    configure_package_config_file(${CMAKE_CURRENT_BINARY_DIR}/ChsletConfig.cmake.in ${config}
        INSTALL_DESTINATION ${CHSL_CMAKE_DIR})
    install(FILES ${config} ${CMAKE_CURRENT_BINARY_DIR}/ChsletConfigVersion.cmake
        DESTINATION ${CHSL_CMAKE_DIR} ${where})
endfunction()

# The static form TARGET (cmake/Library.cmake) with the layers' archives and the start-up
# object in the export set EXPORT, and the interface, as the component COMPONENT.
function(chsl_install_static target export component)
    install(TARGETS ${target} ${chsl_layers} Chslet_startup EXPORT ${export}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${component} ${ARGN}
        OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/chslet COMPONENT ${component} ${ARGN})
    chsl_install_interface(${export} ${component} ${ARGN})
endfunction()

if(BUILD_SHARED_LIBS)
    install(TARGETS libchslet EXPORT ChsletTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
            NAMELINK_COMPONENT Development)
    chsl_install_interface(ChsletTargets Development)
    chsl_install_static(libchslet_static ChsletStaticTargets StaticDevelopment EXCLUDE_FROM_ALL)
else()
    chsl_install_static(libchslet ChsletStaticTargets Development)
endif()
