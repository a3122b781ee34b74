# Install and packages: `cmake --install build --prefix P` puts the tool in
# P/bin, its man page (gzipped) in P/share/man/man1 and the README, the
# license, the changelog and the guides of docs/ in P/share/doc/quorvel; a
# Windows build puts the exe and those documents side by side in P. `cpack`
# in the build directory makes a .zip for Windows builds and a .tar.gz otherwise
# (quorvel-VERSION-SYSTEM-PROCESSOR), and `cpack -G DEB` a Debian package
# that installs them under /usr with Debian's copyright file, changelog and
# lintian override. All are named after the version of project(). Only the
# tool and its documents are installed: no tests, no sample. The packages
# hold the tool stripped.
include(GNUInstallDirs)

# Folders made by an install get these modes whatever the umask, as the files
# do by default.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(QUORVEL_CONTACT "the quorvel developers <noreply@quorvel.invalid>")
set(QUORVEL_SUMMARY "Shows and sets the Quorvel value of Ruby/Sapphire/Emerald save files")
set(QUORVEL_DOCUMENTS ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
    ${PROJECT_SOURCE_DIR}/CHANGELOG.md)

if(WIN32)
  set(quorvel_bin_dir .)
  set(quorvel_doc_dir .)
else()
  set(quorvel_bin_dir ${CMAKE_INSTALL_BINDIR})
  set(quorvel_doc_dir ${CMAKE_INSTALL_DOCDIR})
endif()
install(TARGETS quorvel RUNTIME DESTINATION ${quorvel_bin_dir})
install(FILES ${QUORVEL_DOCUMENTS} DESTINATION ${quorvel_doc_dir})
# The guides that the README links to, in the folder its links name.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${quorvel_doc_dir}/docs)

# The man page, made from the tool's own --help and --version by help2man, so
# that it says what the tool says, and installed compressed without a name or
# a time in its header. help2man runs the tool through the shell, so it is
# named from its own folder: a path with spaces stays out of the command. A
# cross build cannot run the tool, and without help2man there is no man page.
find_program(QUORVEL_HELP2MAN help2man)
find_program(QUORVEL_GZIP gzip)
if(NOT CMAKE_CROSSCOMPILING AND QUORVEL_HELP2MAN AND QUORVEL_GZIP)
  set(man_page ${CMAKE_BINARY_DIR}/quorvel.1)
  add_custom_command(
    OUTPUT ${man_page} ${man_page}.gz
    COMMAND ${QUORVEL_HELP2MAN} --no-info --section=1
            "--name=show and set the Quorvel value of Ruby, Sapphire and Emerald save files"
            --output=${man_page} ./$<TARGET_FILE_NAME:quorvel>
    COMMAND ${QUORVEL_GZIP} -9 --no-name --keep --force ${man_page}
    WORKING_DIRECTORY $<TARGET_FILE_DIR:quorvel>
    DEPENDS quorvel
    COMMENT "Making the man page quorvel.1 from quorvel --help"
    VERBATIM)
  add_custom_target(man_page ALL DEPENDS ${man_page}.gz)
  install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
elseif(NOT CMAKE_CROSSCOMPILING)
  message(STATUS "help2man or gzip not found: no man page (apt-get install help2man)")
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR ${PROJECT_NAME})
set(CPACK_PACKAGE_CONTACT ${QUORVEL_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${QUORVEL_SUMMARY})
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" quorvel_platform)
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-${quorvel_platform})
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
  include(${CMAKE_CURRENT_LIST_DIR}/debian.cmake)
endif()
include(CPack)
