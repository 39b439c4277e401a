# The import libraries. The linker's own would offer the exported names as symbols, but a caller asks
# for the symbols that its compiler derives from the header. Both are made from the export list,
# whose lines read `exported=symbol`, or just the name where the two agree.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS exports.def)
file(READ exports.def exports)

# vtdb_add_import_library(FILE DEFINITIONS TOOL...)
function(vtdb_add_import_library file definitions)
  file(GENERATE OUTPUT ${file}.def CONTENT "${definitions}")
  add_custom_command(
    OUTPUT "${VTDB_BIN_DIR}/${file}"
    COMMAND ${ARGN} -d ${file}.def -l ${file}
    COMMAND "${CMAKE_COMMAND}" -E copy ${file} "${VTDB_BIN_DIR}/${file}"
    DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/${file}.def"
    VERBATIM)
endfunction()

# MinGW asks for C symbols throughout: `symbol == exported`.
string(REGEX REPLACE "\n  ([^=\n]+)=([^\n]+)" "\n  \\2 == \\1" for_mingw "${exports}")
vtdb_add_import_library(libvtdb_lib.dll.a "${for_mingw}" "${CMAKE_DLLTOOL}")

# Microsoft's compiler asks for a decorated name as it is exported, and else for the C symbol, whose
# @ suffix the option -k takes off again.
string(REGEX REPLACE "\n  (\"[^\n]+\")=[^\n]+" "\n  \\1" for_microsoft "${exports}")
string(REGEX REPLACE "\n  [^=\n]+=" "\n  " for_microsoft "${for_microsoft}")
find_program(LLVM_DLLTOOL llvm-dlltool REQUIRED)
vtdb_add_import_library(vtdb_lib.lib "${for_microsoft}" "${LLVM_DLLTOOL}" -m i386 -k)

add_custom_target(import_libraries ALL
  DEPENDS "${VTDB_BIN_DIR}/libvtdb_lib.dll.a" "${VTDB_BIN_DIR}/vtdb_lib.lib")

# What a host in this project links.
add_library(vtdb_import INTERFACE)
target_link_libraries(vtdb_import INTERFACE vtdb_public_header "${VTDB_BIN_DIR}/libvtdb_lib.dll.a")
add_dependencies(vtdb_import import_libraries vtdb_lib)
