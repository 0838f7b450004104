# cmake --install: the game laid out as a Linux game is, under any prefix:
#   bin/nextstop, share/nextstop/levels/..., share/applications/nextstop.desktop,
#   share/icons/hicolor/scalable/apps/nextstop.svg
# The binary finds share/nextstop from its own path, so the prefix can move after installing.
include(GNUInstallDirs)
if(TARGET nextstop)
  install(TARGETS nextstop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${NS_DATA_DIR}/levels DESTINATION ${CMAKE_INSTALL_DATADIR}/nextstop)
  install(FILES ${NS_DATA_DIR}/desktop/nextstop.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${NS_DATA_DIR}/desktop/nextstop.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
