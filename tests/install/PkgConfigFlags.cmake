# Script mode, included: pkg-config's flags for chslet installed in PREFIX (pc_flags, a list)
# and the folder of its library (pc_libdir).
file(GLOB_RECURSE pc_dirs LIST_DIRECTORIES true ${PREFIX}/*/pkgconfig)
list(FILTER pc_dirs INCLUDE REGEX "/pkgconfig$")
set(ENV{PKG_CONFIG_PATH} "${pc_dirs}")
run(pkg-config --define-variable=prefix=${PREFIX} --cflags --libs chslet)
separate_arguments(pc_flags UNIX_COMMAND "${out}")
get_filename_component(pc_libdir "${pc_dirs}" DIRECTORY)
