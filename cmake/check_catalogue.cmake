# cmake -DMSGFMT=msgfmt -DPO=LL.po -P check_catalogue.cmake: the check of a
# translator's catalogue, a test of CTest (cmake/catalogues.cmake). It passes
# when `msgfmt --check --statistics` takes PO (its header, and for each entry
# flagged c-format the placeholders of its English) and counts every entry
# translated, none fuzzy or untranslated. Otherwise it says why in a line
# "refused: ..." and fails; without msgfmt it skips, saying so in a line
# "skipped: ..." (the test's SKIP_REGULAR_EXPRESSION).
if(NOT MSGFMT)
  message("skipped: msgfmt checks the catalogues: install gettext (sudo apt-get install gettext)")
  return()
endif()
# msgfmt's own words in English, whatever the machine's language.
set(ENV{LC_ALL} C)
unset(ENV{LANGUAGE})
execute_process(COMMAND ${MSGFMT} --check --statistics --output-file=/dev/null ${PO}
                RESULT_VARIABLE status ERROR_VARIABLE said OUTPUT_VARIABLE printed)
string(STRIP "${said}${printed}" said)
message("${said}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "refused: msgfmt --check rejects ${PO}")
endif()
# msgfmt counts "N translated messages" and, when there are any, ", N fuzzy
# translations" and ", N untranslated messages".
if(said MATCHES "[0-9]+ (fuzzy translation|untranslated message)")
  message(FATAL_ERROR "refused: ${PO} holds entries fuzzy or untranslated: ${said}")
endif()
