# The tool's words in other languages, with Debian's gettext tools: each
# po/LL.po (LL the language, as gettext names it: "de", "pt_BR") is compiled by
# msgfmt at build time and its bytes are held in the program, so that the
# tool needs no file at run time (src/text/built_in_catalogues.h).
#
#   quorvel_embedded_catalogues(SOURCE FUNCTION HEADER PO...)
#       writes SOURCE, which defines `const std::vector<built_in_catalogue>&
#       quorvel::FUNCTION()` (declared in HEADER) over the .mo of each PO,
#       compiled with `msgfmt --check --statistics`, which stops the build
#       on an entry whose placeholders are not those of its English.
#   quorvel_catalogue_check(NAME PO [WILL_FAIL])
#       the test NAME: `msgfmt --check --statistics` passes PO with no entry
#       fuzzy or untranslated (cmake/check_catalogue.cmake).
#
# The targets quorvel_pot (po/quorvel.pot, made from the code by xgettext) and
# quorvel_update_po (each po/LL.po merged with it by msgmerge), which
# CONTRIBUTING describes, write into the source tree and are never built by
# default.
find_program(QUORVEL_MSGFMT msgfmt)
find_program(QUORVEL_XGETTEXT xgettext)
find_program(QUORVEL_MSGMERGE msgmerge)

function(quorvel_embedded_catalogues source function header)
  set(mo_files)
  set(mo_folder ${CMAKE_CURRENT_BINARY_DIR}/${function})
  file(MAKE_DIRECTORY ${mo_folder})
  foreach(po IN LISTS ARGN)
    if(NOT QUORVEL_MSGFMT)
      message(FATAL_ERROR "msgfmt compiles ${po}: install gettext (sudo apt-get install gettext)")
    endif()
    get_filename_component(language ${po} NAME_WE)
    set(mo ${mo_folder}/${language}.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${QUORVEL_MSGFMT} --check --statistics -o ${mo} ${po}
      DEPENDS ${po} VERBATIM)
    list(APPEND mo_files ${mo})
  endforeach()
  # A list passes through the command line apart by '|'.
  string(REPLACE ";" "|" files "${mo_files}")
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${source} -DFUNCTION=${function} -DHEADER=${header}
            -DFILES=${files} -P ${PROJECT_SOURCE_DIR}/cmake/embed_catalogues.cmake
    DEPENDS ${mo_files} ${PROJECT_SOURCE_DIR}/cmake/embed_catalogues.cmake VERBATIM)
endfunction()

function(quorvel_catalogue_check name po)
  cmake_parse_arguments(PARSE_ARGV 2 check "WILL_FAIL" "" "")
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DMSGFMT=${QUORVEL_MSGFMT} -DPO=${po}
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_catalogue.cmake)
  # Skips for want of msgfmt, saying so.
  set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
  if(check_WILL_FAIL)
    # Fails for its own reason, not for want of msgfmt (which skips).
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "refused: ")
  endif()
endfunction()

# The catalogues of po/, in the order of their names; a build of the page for
# its browser suites takes the tests' instead (tests/catalogues).
set(QUORVEL_CATALOGUES ${PROJECT_SOURCE_DIR}/po CACHE PATH
    "The folder of the catalogues (LL.po) the tool holds")
file(GLOB quorvel_po_files CONFIGURE_DEPENDS ${QUORVEL_CATALOGUES}/*.po)
list(SORT quorvel_po_files)
set(quorvel_catalogues_source ${CMAKE_BINARY_DIR}/catalogues/built_in_catalogues.cpp)
quorvel_embedded_catalogues(${quorvel_catalogues_source} built_in_catalogues
  text/built_in_catalogues.h ${quorvel_po_files})

# The marks of the English in the code (src/text/catalogue.h), as xgettext's
# keywords: the argument that is the English, and the one that is the context.
set(quorvel_xgettext_keywords --keyword=tr --keyword=tr_n:1,2 --keyword=tr_c:1c,2
    --keyword=tr_nc:1c,2,3 --keyword=tr_noop)
file(GLOB_RECURSE quorvel_marked_sources RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
     ${PROJECT_SOURCE_DIR}/web/*.cpp ${PROJECT_SOURCE_DIR}/web/*.h)
list(FILTER quorvel_marked_sources EXCLUDE REGEX "_test\\.cpp$")
list(SORT quorvel_marked_sources)
if(QUORVEL_XGETTEXT)
  # The files are named from the source tree, without line numbers, so that the
  # template changes only where a sentence does.
  add_custom_target(quorvel_pot
    COMMAND ${QUORVEL_XGETTEXT} --language=C++ --from-code=UTF-8 ${quorvel_xgettext_keywords}
            --add-comments=TRANSLATORS: --add-location=file --force-po
            --package-name=quorvel --package-version=${PROJECT_VERSION}
            "--copyright-holder=the quorvel developers"
            --output=po/quorvel.pot ${quorvel_marked_sources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
else()
  add_custom_target(quorvel_pot COMMAND ${CMAKE_COMMAND} -E echo
    "xgettext makes po/quorvel.pot: install gettext (sudo apt-get install gettext)"
    COMMAND ${CMAKE_COMMAND} -E false)
endif()
set(quorvel_merges)
foreach(po IN LISTS quorvel_po_files)
  list(APPEND quorvel_merges COMMAND ${QUORVEL_MSGMERGE} --update --backup=none --quiet
       ${po} ${PROJECT_SOURCE_DIR}/po/quorvel.pot)
endforeach()
add_custom_target(quorvel_update_po ${quorvel_merges} COMMAND ${CMAKE_COMMAND} -E true
  DEPENDS quorvel_pot VERBATIM)
