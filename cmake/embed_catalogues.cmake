# cmake -DOUTPUT=SOURCE -DFUNCTION=NAME -DHEADER=HEADER -DFILES=A.mo|B.mo -P embed_catalogues.cmake
# writes SOURCE, a C++ source that holds the bytes of each .mo file and defines
# quorvel::NAME() (declared in HEADER), the table of them by language (the
# name of the file without .mo), in the order given. Run by the build
# (cmake/catalogues.cmake).
string(REPLACE "|" ";" files "${FILES}")
set(arrays "")
set(rows "")
set(index 0)
foreach(file IN LISTS files)
  if(file STREQUAL "")
    continue()
  endif()
  get_filename_component(language ${file} NAME_WE)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # 0xNN, for each byte, twenty to a line.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPEAT "0x[0-9a-f][0-9a-f]," 20 line)
  string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "// ${language}.mo, ${size} bytes\n"
         "const unsigned char catalogue_${index}[] = {\n    ${bytes}};\n\n")
  string(APPEND rows "      {\"${language}\", {reinterpret_cast<const char*>(catalogue_${index}), "
         "sizeof catalogue_${index}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
if(index EQUAL 0)
  set(table "  static const std::vector<built_in_catalogue> table;\n")
else()
  set(arrays "namespace {\n\n${arrays}}  // namespace\n\n")
  set(table "  static const std::vector<built_in_catalogue> table = {\n${rows}  };\n")
endif()
string(CONCAT text "// Written by the build (cmake/embed_catalogues.cmake) from the .mo files of the\n"
  "// catalogues; not to be edited.\n"
  "#include \"${HEADER}\"\n\nnamespace quorvel {\n\n${arrays}"
  "const std::vector<built_in_catalogue>& ${FUNCTION}() {\n${table}  return table;\n}\n\n"
  "}  // namespace quorvel\n")
# Written only when it changes, so that what is built from it is not built again
# (the text holds no @NAME@ for the step to replace).
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${text}" @ONLY)
