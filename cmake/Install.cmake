# `cmake --install` puts the program in <prefix>/bin and its data (the build tree's data folder,
# compiled tables included) in <prefix>/share/mergefort, where the program looks for it
# (src/app/DataDir.h: kInstalledDataDir, from the program's folder).
install(TARGETS mergefort RUNTIME DESTINATION bin)
install(DIRECTORY ${MERGEFORT_BUILD_DATA_DIR}/ DESTINATION share/mergefort
  PATTERN README.md EXCLUDE)

# Installs into a fresh prefix and plays a minute there from another working folder, so that an
# install that misses the program or any of its data fails.
add_test(NAME Install.TheInstalledProgramRunsWithItsData
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR}
          -DWORK_DIR=${CMAKE_BINARY_DIR}/install-test -P ${CMAKE_SOURCE_DIR}/cmake/InstallTest.cmake)
