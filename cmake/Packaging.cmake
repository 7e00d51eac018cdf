# Debian packages by CPack (scripts/package.sh): one package per install component.
#   libchslet<major>  Runtime      the shared library
#   libchslet-dev     Development  headers, CMake package, pkg-config file, the link name
#   chslpick          chslpick     the chooser for shell scripts, its man page and completion
#   chslet-demo       demo         the demonstration program (libexec/chslet/chsldemo)
# The dependencies on Debian's Qt and C++ libraries come from dpkg-shlibdeps; the programs
# reach Qt through libchslet, and need Qt's window-system plugins besides.
set(chsl_runtime_package libchslet${PROJECT_VERSION_MAJOR})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chslet)
set(CPACK_PACKAGE_VENDOR "Chooselet")
set(CPACK_PACKAGE_CONTACT "Chooselet maintainers <maintainers@chooselet.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(chsl_package_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development chslpick demo)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libchslet itself is found in the build folder; the packages name it by hand below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON) # the library's package says which package has it
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=") # any later build of the same SONAME will do
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
# Each component's description: its first line is the package's synopsis.

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${chsl_runtime_package})
# Qt loads its window-system plugins at run time, out of dpkg-shlibdeps' sight.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS qt6-qpa-plugins)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
    "List chooser for Qt 6 Widgets programs - shared library\n A modal dialog or a modeless, always-on-top list window to pick items from.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libchslet-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "${chsl_runtime_package} (= ${chsl_package_version}), qt6-base-dev")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
    "List chooser for Qt 6 Widgets programs - development files\n Headers, the CMake package Chslet and the pkg-config file chslet.pc.")

set(CPACK_DEBIAN_CHSLPICK_PACKAGE_NAME chslpick)
set(CPACK_DEBIAN_CHSLPICK_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_CHSLPICK_PACKAGE_DEPENDS
    "${chsl_runtime_package} (= ${chsl_package_version}), qt6-qpa-plugins")
set(CPACK_COMPONENT_CHSLPICK_DESCRIPTION
    "Pick items from a list in a window, for shell scripts\n Reads the items from its arguments or standard input and prints the chosen ones.")

set(CPACK_DEBIAN_DEMO_PACKAGE_NAME chslet-demo)
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_DEMO_PACKAGE_DEPENDS
    "${chsl_runtime_package} (= ${chsl_package_version}), qt6-qpa-plugins")
set(CPACK_COMPONENT_DEMO_DESCRIPTION
    "List chooser for Qt 6 Widgets programs - demonstration\n Installed as /usr/libexec/chslet/chsldemo.")

include(CPack)
