# Install and packages: `cmake --install build --prefix P` puts the tool in
# P/bin and the README in P/share/doc/quorvel; `cpack` in the build directory
# makes a .zip for Windows builds and a .tar.gz otherwise, named after the
# version of project(). Only the tool is installed: no tests, no sample.
include(GNUInstallDirs)

install(TARGETS quorvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR ${PROJECT_NAME})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Shows and sets the Quorvel value of Ruby/Sapphire/Emerald save files")
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ)
endif()
include(CPack)
