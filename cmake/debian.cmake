# The Debian package (`cpack -G DEB`): quorvel_VERSION_ARCH.deb, made to pass
# lintian. Besides what every install holds, it carries the files Debian asks
# of a package, all made at configure time from the tree's own documents:
#   usr/share/doc/quorvel/copyright      LICENSE in Debian's machine-readable form
#   usr/share/doc/quorvel/changelog.gz   CHANGELOG.md as a Debian changelog
#   usr/share/lintian/overrides/quorvel  why the tool is linked statically
# They are installed only into the package (component debian), not by
# `cmake --install` nor into the .tar.gz.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set(debian_dir ${CMAKE_BINARY_DIR}/debian)

# The lines of FILE in the list variable OUT, empty lines kept.
function(quorvel_read_lines file out)
  file(READ ${file} text)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# copyright: the license's copyright line and its text, each line indented by
# one space and an empty line written as " .".
function(quorvel_debian_copyright out)
  quorvel_read_lines(${PROJECT_SOURCE_DIR}/LICENSE lines)
  set(holder "")
  set(body "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^Copyright \\(c\\) (.+)$")
      set(holder ${CMAKE_MATCH_1})
    elseif(holder AND (body OR line))
      if(line)
        string(APPEND body " ${line}\n")
      else()
        string(APPEND body " .\n")
      endif()
    endif()
  endforeach()
  if(NOT holder)
    message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\"")
  endif()
  string(REGEX REPLACE " \\.\n$" "" body "${body}")
  file(WRITE ${out}
       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       "Upstream-Name: ${PROJECT_NAME}\n"
       "Upstream-Contact: ${QUORVEL_CONTACT}\n"
       "\n"
       "Files: *\n"
       "Copyright: ${holder}\n"
       "License: Expat\n"
       "${body}")
endfunction()

# The day of the week of a date, "Mon" to "Sun", for a changelog's trailer.
function(quorvel_weekday year month day out)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR weekday
       "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${weekday} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# changelog: one entry for each release "## [VERSION] - YYYY-MM-DD" of
# CHANGELOG.md, newest first; a "### Kind" heading becomes "  * Kind:", its
# items "    - ...", other text "  * ...". Unreleased changes are left out.
# The newest release must be the version of project().
function(quorvel_debian_changelog out)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  quorvel_read_lines(${PROJECT_SOURCE_DIR}/CHANGELOG.md lines)
  set(text "")
  set(trailer "")
  set(newest "")
  set(in_release FALSE)
  set(in_paragraph FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ")
      string(APPEND text "${trailer}")
      set(trailer "")
      set(in_release FALSE)
      if(line MATCHES "^## \\[([0-9.]+)\\] - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        set(version ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_2})
        math(EXPR month "${CMAKE_MATCH_3}")
        math(EXPR day "${CMAKE_MATCH_4}")
        if(NOT newest)
          set(newest ${version})
        else()
          string(APPEND text "\n")
        endif()
        quorvel_weekday(${year} ${month} ${day} weekday)
        math(EXPR index "${month} - 1")
        list(GET months ${index} month_name)
        string(APPEND text "${PROJECT_NAME} (${version}) unstable; urgency=medium\n\n")
        set(date "${weekday}, ${CMAKE_MATCH_4} ${month_name} ${year} 00:00:00 +0000")
        set(trailer "\n -- ${QUORVEL_CONTACT}  ${date}\n")
        set(in_release TRUE)
      endif()
    elseif(NOT in_release)
    elseif(line MATCHES "^### (.+)$")
      string(APPEND text "  * ${CMAKE_MATCH_1}:\n")
    elseif(line MATCHES "^- (.+)$")
      string(APPEND text "    - ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  (.+)$")
      string(APPEND text "      ${CMAKE_MATCH_1}\n")
    elseif(line AND in_paragraph)
      string(APPEND text "    ${line}\n")
    elseif(line)
      string(APPEND text "  * ${line}\n")
    endif()
    if(line AND NOT line MATCHES "^[-# ]")
      set(in_paragraph TRUE)
    else()
      set(in_paragraph FALSE)
    endif()
  endforeach()
  string(APPEND text "${trailer}")
  if(NOT newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "CHANGELOG.md has no release ${PROJECT_VERSION} (the version of "
                        "project()) above the others: add \"## [${PROJECT_VERSION}] - DATE\"")
  endif()
  file(WRITE ${out} "${text}")
endfunction()

quorvel_debian_copyright(${debian_dir}/copyright)
quorvel_debian_changelog(${debian_dir}/changelog)
if(QUORVEL_STATIC AND QUORVEL_HAS_FULL_STATIC)
  file(WRITE ${debian_dir}/lintian-overrides
       "# Linked statically on purpose: starting the process is most of the cost of a run,\n"
       "# and the dynamic loader's binding of the C++ runtime is most of that start-up.\n"
       "${PROJECT_NAME}: statically-linked-binary [usr/bin/${PROJECT_NAME}]\n")
  install(FILES ${debian_dir}/lintian-overrides DESTINATION share/lintian/overrides
          RENAME ${PROJECT_NAME} COMPONENT debian EXCLUDE_FROM_ALL)
endif()

# Debian's changelog is gzipped without a name or a time in its header.
add_custom_command(
  OUTPUT ${debian_dir}/changelog.gz
  COMMAND ${QUORVEL_GZIP} -9 --no-name --keep --force ${debian_dir}/changelog
  DEPENDS ${debian_dir}/changelog
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${debian_dir}/changelog.gz)

install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${QUORVEL_CONTACT})
# CPack puts the summary first and indents these lines as Debian's extended
# description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "quorvel reads a Game Boy Advance save file of Ruby, Sapphire or Emerald
(raw, or an uncompressed No$GBA save) and shows its 16-bit Quorvel value.
It names every creature in the party, the 14 PC boxes and the Day Care
whose PID low half equals it, and on a yes writes a corrected copy beside
the save with the value set to that of party slot 1 and the checksum
refreshed; the save itself is never written. It can also list the coming
days on which a creature of the save will match.")
# A fully static tool needs no other package; a dynamically linked one gets
# its dependencies from dpkg-shlibdeps (package dpkg-dev).
if(NOT QUORVEL_STATIC OR NOT QUORVEL_HAS_FULL_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# The package holds the components of every install and the debian one.
set(CPACK_PROJECT_CONFIG_FILE ${debian_dir}/cpack_options.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "if(CPACK_GENERATOR STREQUAL \"DEB\")\n"
     "  set(CPACK_INSTALL_CMAKE_PROJECTS \"${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/\"\n"
     "      \"${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/\")\n"
     "endif()\n")
