# Install and packages: `cmake --install build --prefix P` puts the tool in
# P/bin, its man page in P/share/man/man1 and the README in
# P/share/doc/quorvel; `cpack` in the build directory makes a .zip for Windows
# builds and a .tar.gz otherwise, and `cpack -G DEB` a Debian package that
# installs them under /usr. All are named after the version of project().
# Only the tool and its documents are installed: no tests, no sample.
include(GNUInstallDirs)

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Shows and sets the Quorvel value of Ruby/Sapphire/Emerald save files")

install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The man page, made from the tool's own --help and --version by help2man, so
# that it says what the tool says. A cross build cannot run the tool, and
# without help2man there is no man page.
find_program(QUORVEL_HELP2MAN help2man)
if(NOT CMAKE_CROSSCOMPILING AND QUORVEL_HELP2MAN)
  set(man_page ${CMAKE_BINARY_DIR}/quorvel.1)
  add_custom_command(
    OUTPUT ${man_page}
    COMMAND ${QUORVEL_HELP2MAN} --no-info --section=1
            "--name=show and set the Quorvel value of Ruby, Sapphire and Emerald save files"
            --output=${man_page} $<TARGET_FILE:quorvel>
    DEPENDS quorvel
    COMMENT "Making the man page quorvel.1 from quorvel --help"
    VERBATIM)
  add_custom_target(man_page ALL DEPENDS ${man_page})
  install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
elseif(NOT CMAKE_CROSSCOMPILING)
  message(STATUS "help2man not found: no man page (apt-get install help2man)")
endif()

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR ${PROJECT_NAME})
set(CPACK_PACKAGE_CONTACT "the quorvel developers")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
endif()

# The Debian package: quorvel_VERSION_ARCH.deb. A fully static tool needs no
# other package; a dynamically linked one gets its dependencies from
# dpkg-shlibdeps (package dpkg-dev).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
if(NOT QUORVEL_STATIC OR NOT QUORVEL_HAS_FULL_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
include(CPack)
