# `cmake --install`: the program in bin/, its data folder (platform::dataDir) in
# share/j2eedeploy/, the documents and the sample in share/doc/j2eedeploy/, the menu entry,
# its icon and the manual page j2eedeploy(1). `cpack -G DEB` makes a Debian package of the same.

set(DEPLOY_DATA_DIR ${CMAKE_INSTALL_DATADIR}/j2eedeploy)

install(TARGETS j2eedeploy RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Whole folders, so that what comes into them (help pages, icons, templates) installs as it is.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/files/ DESTINATION ${DEPLOY_DATA_DIR}
        USE_SOURCE_PERMISSIONS PATTERN .keep EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The sample with the classes the build compiled into it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/shop DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/j2eedeploy.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/j2eedeploy.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page, from docs/command-line.md.
find_program(GO_MD2MAN go-md2man)
find_program(GZIP gzip)
if(GO_MD2MAN AND GZIP)
  set(manpage ${CMAKE_BINARY_DIR}/j2eedeploy.1)
  add_custom_command(OUTPUT ${manpage} ${manpage}.gz
    COMMAND ${CMAKE_COMMAND} -DDOC=${PROJECT_SOURCE_DIR}/docs/command-line.md -DOUT=${manpage}
            -DMD2MAN=${GO_MD2MAN} -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/resources/linux/ManPage.cmake
    # -n: no name or time inside, so the same page packs the same.
    COMMAND ${GZIP} -9nkf ${manpage}
    DEPENDS ${PROJECT_SOURCE_DIR}/docs/command-line.md ${PROJECT_SOURCE_DIR}/resources/linux/ManPage.cmake
    COMMENT "Making the manual page j2eedeploy(1) from docs/command-line.md"
    VERBATIM)
  add_custom_target(deploy_manpage ALL DEPENDS ${manpage} ${manpage}.gz)
  install(FILES ${manpage}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "go-md2man or gzip not found: no manual page (run tools/install-deps.sh)")
endif()

# The Debian package: its dependencies are the shared libraries the program links (found by
# dpkg-shlibdeps, so the Qt libraries come with the window), the JDK's jar tool a
# recommendation.
set(CPACK_PACKAGE_NAME j2eedeploy)
set(CPACK_PACKAGE_VENDOR "The j2eedeploy developers")
set(CPACK_PACKAGE_CONTACT "The j2eedeploy developers <j2eedeploy@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "J2EE deployment wizard beside the UML modelling tool Vantrel Kelm")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Picks an application-server target (WebLogic 5.1, 6.0 or 6.1, WebSphere 4.0, the Sun J2EE\n"
  "Reference Implementation or a web server), gathers the compiled classes and web files of the\n"
  "model's J2EE application, writes and verifies its deployment descriptors, packs WAR, EJB JAR\n"
  "and EAR archives with the JDK's jar tool and runs the vendor tools.")
set(CPACK_PACKAGE_FILE_NAME j2eedeploy)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "openjdk-17-jdk-headless | default-jdk-headless, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
