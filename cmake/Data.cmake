# The game reads its resources from one folder: the build tree's data/, which holds a copy of the
# source data/ (templates, sprites, scene data) plus the binary tables compiled from data/tables.
# The program finds it beside itself (src/app/DataDir.h).
set(MERGEFORT_BUILD_DATA_DIR ${CMAKE_BINARY_DIR}/data)
file(GLOB_RECURSE DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
list(FILTER DATA_FILES EXCLUDE REGEX "/data/tables/")
file(GLOB TABLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/tables/*.csv)

set(DATA_STAMP ${CMAKE_BINARY_DIR}/data.stamp)
add_custom_command(OUTPUT ${DATA_STAMP}
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${MERGEFORT_BUILD_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${MERGEFORT_BUILD_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E remove_directory ${MERGEFORT_BUILD_DATA_DIR}/tables
  COMMAND $<TARGET_FILE:mergefort> tables build ${CMAKE_SOURCE_DIR}/data/tables
          ${MERGEFORT_BUILD_DATA_DIR}/Pack/ExcelData
  COMMAND ${CMAKE_COMMAND} -E touch ${DATA_STAMP}
  DEPENDS ${DATA_FILES} ${TABLE_SOURCES} mergefort
  COMMENT "Copying data and compiling config tables"
  VERBATIM)
add_custom_target(mergefort_data ALL DEPENDS ${DATA_STAMP})

# The generated files of data/ (tables, board and battle templates, cannon icons) are what their
# generators in tools/datagen write: regenerated into a temporary folder and compared.
add_test(NAME DataGenerators.WriteTheCommittedData
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/gen-data --check)
