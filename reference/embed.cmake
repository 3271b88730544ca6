# Writes OUTPUT, a C++ source that holds the bytes of INPUT as the text SYMBOL of the namespace
# varnel::reference, so that a document of docs/ is part of the programs built from it.
# Run as: cmake -DINPUT=FILE -DOUTPUT=FILE -DSYMBOL=NAME -P embed.cmake
file(READ "${INPUT}" bytes HEX)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," chars "${bytes}")
# Forty characters to a line keep the generated source readable in a diff viewer.
string(REGEX REPLACE "(('[^']*',){40})" "\\1\n    " chars "${chars}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT} by reference/embed.cmake; do not edit.
#include \"reference/embedded_texts.h\"

namespace varnel::reference {

namespace {
constexpr char Bytes[] = {
    ${chars}'\\0'};
}  // namespace

std::string_view ${SYMBOL}() { return {Bytes, ${size}}; }

}  // namespace varnel::reference
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
