# Debian packages by CPack (scripts/package.sh): one package per install component.
#   libchslet<major>  Runtime      the shared library
#   libchslet-dev     Development  headers, CMake package, pkg-config file, the link name
#   chslpick          chslpick     the chooser for shell scripts, its man page and completion
#   chslet-demo       demo         the demonstration program (libexec/chslet/chsldemo)
# The library and the programs are stripped; their debug information goes into
# <package>-dbgsym (a .ddeb), as /usr/lib/debug/.build-id/NN/REST.debug, where gdb looks.
# Each package has /usr/share/doc/<package>/ with the copyright file, changelog.Debian.gz
# (packaging/changelog, whose latest entry gives the packages' version) and changelog.gz
# (CHANGELOG.md). The rest of what debhelper would do is done on CPack's staging tree and on
# its packages (cmake/DebianPackages.cmake): manual pages and changelogs compressed, the
# library's ldconfig run by dpkg's trigger.
# The dependencies on Debian's Qt and C++ libraries come from dpkg-shlibdeps; the programs
# reach Qt through libchslet, and need Qt's window-system plugins besides.
set(chsl_runtime_package libchslet${PROJECT_VERSION_MAJOR})

# The source package and the Debian revision, from the latest entry of the Debian changelog,
# "chslet (1.0.0-1) unstable; urgency=medium". That its upstream version is the project's is
# checked when the packages are made.
set(chsl_debian_changelog ${PROJECT_SOURCE_DIR}/packaging/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${chsl_debian_changelog})
file(STRINGS ${chsl_debian_changelog} chsl_changelog_entry LIMIT_COUNT 1)
if(NOT chsl_changelog_entry MATCHES "^([a-z0-9][a-z0-9.+-]+) \\(([0-9][A-Za-z0-9.+~]*)-([A-Za-z0-9.+~]+)\\) ")
    message(FATAL_ERROR "${chsl_debian_changelog}: the first line is not the heading of an entry, "
        "\"source (version-revision) distribution; urgency=...\": ${chsl_changelog_entry}")
endif()
set(CPACK_DEBIAN_PACKAGE_SOURCE ${CMAKE_MATCH_1})
set(CPACK_CHSL_CHANGELOG_VERSION ${CMAKE_MATCH_2})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_3})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chslet)
set(CPACK_PACKAGE_VENDOR "Chooselet")
set(CPACK_PACKAGE_CONTACT "Chooselet maintainers <maintainers@chooselet.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(chsl_package_version ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development chslpick demo)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON) # strips, and makes <package>-dbgsym of what it strips
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON) # the library's package says which package has it
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=") # any later build of the same SONAME will do
set(CPACK_DEBIAN_PACKAGE_SECTION libs)

# dpkg-shlibdeps finds libchslet.so.1 in deb-shlibs/lib, a link to the built library, and reads
# the dependency on it from deb-shlibs/DEBIAN/shlibs: the programs need the library of their own
# build. Found there first, it is the only dependency on libchslet: a libchslet installed on the
# building machine, whose shlibs file says ">=", adds none.
if(BUILD_SHARED_LIBS)
    set(chsl_shlibs_root ${PROJECT_BINARY_DIR}/deb-shlibs)
    file(CONFIGURE OUTPUT ${chsl_shlibs_root}/DEBIAN/shlibs CONTENT
        "libchslet ${PROJECT_VERSION_MAJOR} ${chsl_runtime_package} (= ${chsl_package_version})\n")
    add_custom_command(TARGET libchslet POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${chsl_shlibs_root}/lib
        COMMAND ${CMAKE_COMMAND} -E create_symlink $<TARGET_SONAME_FILE:libchslet>
            ${chsl_shlibs_root}/lib/$<TARGET_SONAME_FILE_NAME:libchslet>
        VERBATIM)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${chsl_shlibs_root}/lib)
endif()

# Each component's description: its first line is the package's synopsis, the others its
# extended description (CPack indents them; an empty line separates paragraphs).
set(chsl_about [=[
TChooselet is a non-visual component: the program fills its item list and
either runs a modal dialog in which the user picks one item, or several,
and confirms with OK or Cancel, or puts up a modeless, always-on-top list
window whose clicks and double-clicks reach the program as events. Its
windows are Qt 6 Widgets windows.]=])

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${chsl_runtime_package})
# Qt loads its window-system plugins and its translations (the standard captions in the desktop's
# language, on request) at run time, out of dpkg-shlibdeps' sight.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "qt6-qpa-plugins, qt6-translations-l10n")
# The list's font, and one that has the control pictures (U+2400 on) an item's control
# characters are shown as: Debian's stock fonts lack them.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-symbola")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "List chooser for Qt 6 Widgets programs - shared library
${chsl_about}

This package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libchslet-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "${chsl_runtime_package} (= ${chsl_package_version}), qt6-base-dev, libicu-dev")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "List chooser for Qt 6 Widgets programs - development files
${chsl_about}

This package holds the headers (included as <chslet/Chslet.h>), the CMake
package Chslet (target Chslet::Chslet) and the pkg-config file chslet.pc.")

set(CPACK_DEBIAN_CHSLPICK_PACKAGE_NAME chslpick)
set(CPACK_DEBIAN_CHSLPICK_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_CHSLPICK_PACKAGE_DEPENDS qt6-qpa-plugins)
# Its buttons in the desktop's language.
set(CPACK_DEBIAN_CHSLPICK_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_COMPONENT_CHSLPICK_DESCRIPTION [=[Pick items from a list in a window, for shell scripts
chslpick shows the lines of its standard input, or its arguments, in a
list window, and prints the items the user chooses. In a modal run the
window stays up until the user confirms or cancels; a modeless window stays
on top and prints each double-clicked item at once. Items keep their bytes
exactly. A bash completion of its options comes along.]=])

set(CPACK_DEBIAN_DEMO_PACKAGE_NAME chslet-demo)
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_DEMO_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_COMPONENT_DEMO_DESCRIPTION "List chooser for Qt 6 Widgets programs - demonstration
${chsl_about}

This package holds a demonstration program with two choosers, a modal car
chooser and a modeless file list, installed out of the PATH as
/usr/libexec/chslet/chsldemo.")

# /usr/share/doc/<package>, and lintian's overrides of a package (packaging/<package>.lintian-
# overrides, each with its reason): installed only into the packages (and by an install of that
# one component), not by a plain install.
foreach(component ${CPACK_COMPONENTS_ALL})
    string(TOUPPER ${component} upper)
    set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    set(doc ${CMAKE_INSTALL_DATADIR}/doc/${package})
    set(where COMPONENT ${component} EXCLUDE_FROM_ALL)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${doc} ${where})
    install(FILES ${chsl_debian_changelog} DESTINATION ${doc} RENAME changelog.Debian ${where})
    install(FILES ${PROJECT_SOURCE_DIR}/CHANGELOG.md DESTINATION ${doc} RENAME changelog ${where})
    set(overrides ${PROJECT_SOURCE_DIR}/packaging/${package}.lintian-overrides)
    if(EXISTS ${overrides})
        install(FILES ${overrides} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            RENAME ${package} ${where})
    endif()
endforeach()

set(CPACK_CHSL_PROJECT_VERSION ${PROJECT_VERSION})
set(CPACK_CHSL_RUNTIME_PACKAGE ${chsl_runtime_package})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianPackages.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianPackages.cmake)

include(CPack)
