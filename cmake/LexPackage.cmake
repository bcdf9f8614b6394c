# What a desktop needs to show Lexarbor: a menu entry, its icon, its
# metadata and a manual page.  The Debian package is built from debian/
# (dpkg-buildpackage -us -uc -b).

set(lex_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(lex_icons ${CMAKE_SOURCE_DIR}/assets/icon)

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

  # The manual page goes in compressed, without a time stamp, so that the
  # same tree gives the same package.
  find_program(LEX_GZIP gzip REQUIRED)
  set(lex_doc_build ${CMAKE_BINARY_DIR}/packaging)
  configure_file(${lex_packaging}/lexarbor.1 ${lex_doc_build}/lexarbor.1 @ONLY)
  add_custom_command(
    OUTPUT ${lex_doc_build}/lexarbor.1.gz
    COMMAND ${LEX_GZIP} -9nkf ${lex_doc_build}/lexarbor.1
    DEPENDS ${lex_doc_build}/lexarbor.1
    VERBATIM)
  add_custom_target(lex_docs ALL DEPENDS ${lex_doc_build}/lexarbor.1.gz)
  install(FILES ${lex_doc_build}/lexarbor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
