# Writes OUT, a C++ source that holds the bytes of IN as the built-in text table.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" n)
math(EXPR count "${n} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE ${OUT}.tmp "// Generated from the Japanese language module; do not edit.\n#include <cstddef>\n#include <string_view>\nnamespace orvex {\nstatic const unsigned char kBuiltin[] = {\n${bytes}0};\nstd::string_view builtinJapaneseTable() { return {reinterpret_cast<const char*>(kBuiltin), ${count}}; }\n}\n")
file(RENAME ${OUT}.tmp ${OUT})
