# Writes the catalogues the page speaks, for its script: a JSON object of
# each language's .mo file, compressed by gzip and written in base64
# ({"de": "H4sI...", ...}), which the page unpacks with the browser's
# DecompressionStream once it speaks that language, so that its module holds
# no catalogue of its own. gzip -n writes neither a name nor a time into the
# stream, so that the same catalogues give the same page.
#
#   cmake -DGZIP=gzip -DBASE64=base64 -DFILES=de.mo|fr.mo -DOUTPUT=page_catalogues.json
#         -P page_catalogues.cmake

cmake_minimum_required(VERSION 3.20)

string(REPLACE "|" ";" files "${FILES}")
set(entries "")
foreach(mo IN LISTS files)
  if(mo STREQUAL "")
    continue()
  endif()
  get_filename_component(language ${mo} NAME_WE)
  set(packed ${OUTPUT}.${language}.gz)
  execute_process(COMMAND ${GZIP} -9 -n -c ${mo} OUTPUT_FILE ${packed} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${mo}")
  endif()
  execute_process(COMMAND ${BASE64} -w0 ${packed} OUTPUT_VARIABLE encoded RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "base64 could not encode ${packed}")
  endif()
  file(REMOVE ${packed})
  list(APPEND entries "\"${language}\": \"${encoded}\"")
endforeach()
list(JOIN entries ", " entries)
file(WRITE ${OUTPUT} "{${entries}}")
