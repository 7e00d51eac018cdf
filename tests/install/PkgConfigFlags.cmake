# Script mode, included: pkg-config's flags for chslet installed in PREFIX (pc_flags, a list)
# and the folder of its library (pc_libdir). The installed chslet.pc names the prefix it was
# built for: pkg-config reads a copy in WORK/pkgconfig that names PREFIX instead, so that the
# packages it requires (Qt) keep their own prefix, which --define-variable=prefix would replace.
file(GLOB_RECURSE pc_files ${PREFIX}/*/pkgconfig/chslet.pc)
list(GET pc_files 0 pc_file)
get_filename_component(pc_dir ${pc_file} DIRECTORY)
get_filename_component(pc_libdir ${pc_dir} DIRECTORY)
file(READ ${pc_file} pc_text)
string(REGEX REPLACE "^prefix=[^\n]*" "prefix=${PREFIX}" pc_text "${pc_text}")
file(WRITE ${WORK}/pkgconfig/chslet.pc "${pc_text}")
set(ENV{PKG_CONFIG_PATH} ${WORK}/pkgconfig)
run(pkg-config --cflags --libs chslet)
separate_arguments(pc_flags UNIX_COMMAND "${out}")
