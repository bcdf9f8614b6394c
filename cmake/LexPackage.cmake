# What a desktop needs to show Lexarbor: a menu entry, its icon, its
# metadata and a manual page.  The Debian package is built from debian/
# (dpkg-buildpackage -us -uc -b).

set(lex_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(lex_icons ${CMAKE_SOURCE_DIR}/assets/icon)

if(UNIX AND NOT APPLE)
  install(FILES ${lex_packaging}/${LEX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT desktop)
  install(FILES ${lex_packaging}/${LEX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)
  install(FILES ${lex_icons}/lexarbor.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/16x16/apps RENAME ${LEX_APP_ID}.png COMPONENT desktop)
  foreach(size 22 24 32 48 64 128 256)
    install(FILES ${lex_icons}/lexarbor-${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${LEX_APP_ID}.png COMPONENT desktop)
  endforeach()
  install(FILES ${lex_icons}/lexarbor.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${LEX_APP_ID}.svg COMPONENT desktop)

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
  install(FILES ${lex_doc_build}/lexarbor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT desktop)
  # The teachers' guide to their own word lists, with its sample list.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/word-lists DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lexarbor)
endif()

# The desktop's validators over the entry, the metadata and the manual page.
if(UNIX AND NOT APPLE AND LEX_TESTS)
  find_program(LEX_APPSTREAMCLI appstreamcli REQUIRED)
  find_program(LEX_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(LEX_MAN man REQUIRED)
  add_test(NAME packaging.metainfo_validates
    COMMAND ${LEX_APPSTREAMCLI} validate --pedantic --no-net --explain ${lex_packaging}/${LEX_APP_ID}.metainfo.xml)
  # What a software centre shows, read from the files as installed: the
  # Chinese name and summary on a Chinese desktop, the English elsewhere.
  include(${CMAKE_SOURCE_DIR}/cmake/LexPython.cmake)
  lex_python_with(lex_appstream_python "import gi; gi.require_version('AppStream', '1.0')"
    "The metadata tests need python3-gi and gir1.2-appstream-1.0 (tools/dev/install-deps.sh)")
  set(lex_installed ${CMAKE_BINARY_DIR}/packaging/installed)
  add_test(NAME packaging.desktop_files_install
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${lex_installed} --component desktop)
  set_tests_properties(packaging.desktop_files_install PROPERTIES FIXTURES_SETUP lex_desktop_files)
  set(lex_read_metainfo ${lex_appstream_python} ${CMAKE_SOURCE_DIR}/tests/packaging/metainfo_reads.py
    ${lex_installed}/${CMAKE_INSTALL_DATADIR}/metainfo/${LEX_APP_ID}.metainfo.xml)
  add_test(NAME packaging.metainfo_reads_in_chinese
    COMMAND env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=zh_CN.UTF-8
      ${lex_read_metainfo} "Lexarbor 英语词汇游戏" "通过游戏学习高中英语词汇" chinese)
  add_test(NAME packaging.metainfo_reads_in_english
    COMMAND env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=C.UTF-8
      ${lex_read_metainfo} "Lexarbor" "Learn English vocabulary through games" english)
  set_tests_properties(packaging.metainfo_reads_in_chinese packaging.metainfo_reads_in_english PROPERTIES
    FIXTURES_REQUIRED lex_desktop_files)
  add_test(NAME packaging.desktop_entry_validates
    COMMAND ${LEX_DESKTOP_FILE_VALIDATE} ${lex_packaging}/${LEX_APP_ID}.desktop)
  # man prints its formatter's warnings on the error stream, and succeeds anyway.
  add_test(NAME packaging.manual_page_formats_cleanly
    COMMAND sh -c "LC_ALL=C.UTF-8 ${LEX_MAN} --warnings -E UTF-8 -l -Tutf8 -Z \"$1\" 2>&1 >/dev/null | grep . && exit 1; exit 0"
      sh ${lex_doc_build}/lexarbor.1)
  set_tests_properties(packaging.metainfo_validates packaging.desktop_entry_validates
    packaging.manual_page_formats_cleanly packaging.desktop_files_install packaging.metainfo_reads_in_chinese
    packaging.metainfo_reads_in_english PROPERTIES LABELS packaging)
  # appstreamcli reports pedantic findings but still succeeds.
  set_tests_properties(packaging.metainfo_validates PROPERTIES FAIL_REGULAR_EXPRESSION "^[EWIP]: ")
endif()
