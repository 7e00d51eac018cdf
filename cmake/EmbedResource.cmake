# Script mode: writes OUT, a C++ fragment holding the bytes of IN as resource NAME.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" len)
math(EXPR size "${len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT}.tmp
"// Generated from ${IN}; do not edit.\n#include \"classes/Resources.h\"\nnamespace {\nconst unsigned char kResource_${NAME}[] = {\n${bytes}0x00};\nconst TResourceRegistrar kRegister_${NAME}{\"${NAME}\", kResource_${NAME}, ${size}};\n} // namespace\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
