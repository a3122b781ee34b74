# Writes the catalogues the page speaks, for its script: the .mo files of the
# languages, one after the other and compressed together by gzip (each holds
# the same English, which so is compressed once), in base64, with the
# languages and the size of each file:
#
#   {"languages": ["de", ...], "sizes": [28511, ...], "packed": "H4sI..."}
#
# The page unpacks them with the browser's DecompressionStream once it speaks
# a language other than English, so that its module holds no catalogue of its
# own. gzip -n writes neither a name nor a time into the stream, so that the
# same catalogues give the same page.
#
#   cmake -DGZIP=gzip -DBASE64=base64 -DCAT=cat -DFILES=de.mo|fr.mo
#         -DOUTPUT=page_catalogues.json -P page_catalogues.cmake

cmake_minimum_required(VERSION 3.20)

string(REPLACE "|" ";" files "${FILES}")
list(FILTER files EXCLUDE REGEX "^$")
set(languages "")
set(sizes "")
foreach(mo IN LISTS files)
  get_filename_component(language ${mo} NAME_WE)
  file(SIZE ${mo} size)
  list(APPEND languages "\"${language}\"")
  list(APPEND sizes ${size})
endforeach()
set(encoded "")
if(files)
  set(packed ${OUTPUT}.gz)
  execute_process(COMMAND ${CAT} ${files} COMMAND ${GZIP} -9 -n -c OUTPUT_FILE ${packed}
                  RESULTS_VARIABLE results)
  if(NOT results STREQUAL "0;0")
    message(FATAL_ERROR "gzip could not compress ${files}")
  endif()
  execute_process(COMMAND ${BASE64} -w0 ${packed} OUTPUT_VARIABLE encoded RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "base64 could not encode ${packed}")
  endif()
  file(REMOVE ${packed})
endif()
list(JOIN languages ", " languages)
list(JOIN sizes ", " sizes)
file(WRITE ${OUTPUT} "{\"languages\": [${languages}], \"sizes\": [${sizes}], \"packed\": \"${encoded}\"}")
