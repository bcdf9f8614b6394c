# What a desktop needs to show Lexarbor (a menu entry, its icon, its
# metadata, a manual page) and the Debian package of the whole install:
#   cmake --build build --target package     -> build/lexarbor_<version>_<arch>.deb

set(lex_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(lex_icons ${CMAKE_SOURCE_DIR}/assets/icon)

set(CPACK_PACKAGE_NAME lexarbor)
set(CPACK_PACKAGE_VENDOR "The Lexarbor developers")
set(CPACK_PACKAGE_CONTACT "Lexarbor maintainers <maintainers@lexarbor.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "learn English vocabulary through games")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(LEX_DEB_VERSION "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")

if(UNIX AND NOT APPLE)
  install(FILES ${lex_packaging}/${LEX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${lex_packaging}/${LEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${lex_icons}/lexarbor.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/16x16/apps RENAME ${LEX_APP_ID}.png)
  foreach(size 22 24 32 48 64 128 256)
    install(FILES ${lex_icons}/lexarbor-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${LEX_APP_ID}.png)
  endforeach()
  install(FILES ${lex_icons}/lexarbor.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${LEX_APP_ID}.svg)

  # The manual page and the Debian change log go in compressed, without
  # a time stamp, so that the same tree gives the same package.
  find_program(LEX_GZIP gzip REQUIRED)
  set(lex_doc_build ${CMAKE_BINARY_DIR}/packaging)
  configure_file(${lex_packaging}/lexarbor.1 ${lex_doc_build}/lexarbor.1 @ONLY)
  configure_file(${lex_packaging}/changelog.Debian ${lex_doc_build}/changelog.Debian @ONLY)
  foreach(doc lexarbor.1 changelog.Debian)
    add_custom_command(
      OUTPUT ${lex_doc_build}/${doc}.gz
      COMMAND ${LEX_GZIP} -9nkf ${lex_doc_build}/${doc}
      DEPENDS ${lex_doc_build}/${doc}
      VERBATIM)
    list(APPEND lex_docs ${lex_doc_build}/${doc}.gz)
  endforeach()
  add_custom_target(lex_docs ALL DEPENDS ${lex_docs})
  install(FILES ${lex_doc_build}/lexarbor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${lex_packaging}/copyright ${lex_doc_build}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lexarbor)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://lexarbor.org/)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Beyond the libraries it links: the sound libraries it opens while the
  # window comes up, Qt's window-system plugins, and the faces the program
  # maps its Chinese and Western fonts to.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0, libsdl2-mixer-2.0-0, qt6-qpa-plugins, fonts-noto-cjk, fonts-liberation2")
  set(CPACK_PACKAGE_DESCRIPTION [=[
Lexarbor teaches the English vocabulary of the senior-high-school
curriculum to one student at a time, through games:
 * word acquaintance for levels 1 and 2, every headword with its Chinese
   gloss and its spoken pronunciation, then a four-choice quiz;
 * the level 1 word game, a timed rolling-ball matching game;
 * five letter-shooting games for level 2;
 * a picture for each of levels 3 to 10.
Its windows and instructions are in Simplified Chinese.]=])
  # Not a package of Debian's own: its first upload closes no bug there.
  install(FILES ${lex_packaging}/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME lexarbor)
  include(CPack)
endif()
