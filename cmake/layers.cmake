# quorvel_layer(NAME [FOLDER DIR] SOURCES... [BELOW LAYER...]) makes the static
# library quorvel_NAME of the folder DIR (src/NAME by default). Its headers are
# included as "NAME/file.h" from an include root of its own in the build tree,
# which holds that folder alone, so a layer sees the headers of the layers it
# is built on (BELOW, and theirs in turn) and no others.
function(quorvel_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 layer "" "FOLDER" "BELOW")
  if(NOT layer_FOLDER)
    set(layer_FOLDER src/${name})
  endif()
  add_library(quorvel_${name} STATIC ${layer_UNPARSED_ARGUMENTS})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${layer_FOLDER} ${root}/${name} SYMBOLIC)
  target_include_directories(quorvel_${name} PUBLIC ${root})
  target_link_libraries(quorvel_${name} PUBLIC quorvel_warnings)
  foreach(below IN LISTS layer_BELOW)
    target_link_libraries(quorvel_${name} PUBLIC quorvel_${below})
  endforeach()
endfunction()
