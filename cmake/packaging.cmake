# Install rules and packages: a .deb on Linux, a zip and an MSI for Windows.
set(CPACK_PACKAGE_NAME quendle)
set(CPACK_PACKAGE_VENDOR "Quendle developers")
set(CPACK_PACKAGE_CONTACT "Quendle developers <quendle@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Draw and print Code 39 bar codes of a line of text")

if(WIN32)
  install(TARGETS quendle RUNTIME DESTINATION .)
  # The readmes and the licence as Notepad reads them on every Windows:
  # CRLF (before Windows 10 1809 it shows LF-only text as one line), and the
  # Italian readme marked as UTF-8 by its BOM.
  string(ASCII 239 187 191 utf8_bom)
  foreach(text packaging/windows/LEGGIMI.txt packaging/windows/README.txt LICENSE)
    get_filename_component(name ${text} NAME)
    set(bom "")
    if(name STREQUAL LEGGIMI.txt)
      set(bom ${utf8_bom})
    endif()
    file(READ ${text} content)
    string(REPLACE "\r\n" "\n" content "${content}")
    string(REPLACE "\n" "\r\n" content "${content}")
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/windows/${name}.new "${bom}${content}")
    file(COPY_FILE ${CMAKE_CURRENT_BINARY_DIR}/windows/${name}.new
         ${CMAKE_CURRENT_BINARY_DIR}/windows/${name} ONLY_IF_DIFFERENT)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${text})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/windows/${name} DESTINATION .)
  endforeach()
  # Linked stripped already: the zip and the MSI hold the very exe that was
  # tested. The MSI is made by wixl from the same staged files.
  set(CPACK_GENERATOR ZIP External)
  set(CPACK_PACKAGE_FILE_NAME quendle-${PROJECT_VERSION}-win32)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_EXTERNAL_ENABLE_STAGING ON)
  set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/cmake/wixl_msi.cmake)
  set(CPACK_QUENDLE_ICO ${QUENDLE_ICO})
else()
  include(GNUInstallDirs)
  # quendle-window beside quendle: quendle starts it from its own folder.
  install(TARGETS quendle quendle-window RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Its printing, which quendle-window loads on the first print.
  install(TARGETS quendle_print LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/quendle)
  install(TARGETS quendle_scans LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/quendle)
  # The desktop entry and the software centres' metainfo share one id.
  install(FILES packaging/linux/io.github.quendle.Quendle.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/linux/io.github.quendle.Quendle.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES packaging/linux/quendle.bash-completion
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME quendle)
  install(FILES packaging/linux/quendle.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES packaging/linux/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
  # Debian keeps the changelog and manual page compressed, reproducibly;
  # an edit of either configures again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS packaging/linux/changelog
                                                                 packaging/linux/quendle.1)
  execute_process(COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/linux/changelog
                  OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
  execute_process(COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/packaging/linux/quendle.1
                  OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/quendle.1.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quendle.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # quendle-window is quendle's: the same page, as a link.
  file(CREATE_LINK quendle.1.gz ${CMAKE_CURRENT_BINARY_DIR}/quendle-window.1.gz SYMBOLIC)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quendle-window.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  set(CPACK_STRIP_FILES ON)
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # Shared-library dependencies from dpkg-shlibdeps: Qt Widgets and
  # PrintSupport bring the xcb platform and the CUPS print plugins. Qt's
  # own words in Italian (qtbase_it.qm) come with its translations.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The command line maps ICU only when a text needs it (dlopen), which
  # dpkg-shlibdeps does not see.
  find_package(ICU REQUIRED COMPONENTS uc)
  string(REGEX MATCH "^[0-9]+" icu_major "${ICU_VERSION}")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libicu${icu_major}")
  string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
         "Quendle turns a typed line of text into a Code 39 bar code, shows it and\n"
         "prints it on the default printer at true size, ready for a scanner. Its\n"
         "window is in Italian.")
endif()

include(CPack)
