# Run by the install test: cmake -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch folder> -P this.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(elsewhere ${WORK_DIR}/elsewhere)  # neither the build tree nor the prefix
file(MAKE_DIRECTORY ${elsewhere})

function(run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE code
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what} failed (${code}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
if(EXISTS ${prefix}/bin/data)
  message(FATAL_ERROR "the install put a data folder in bin/")
endif()

run("the installed mergefort sim" ${prefix}/bin/mergefort sim --minutes 1 --seed 3
    --clock 2026-03-07T12:00:00Z)
message(STATUS "${out}")

run("tables dump of an installed table" ${prefix}/bin/mergefort tables dump
    ${prefix}/share/mergefort/Pack/ExcelData/Stage_Item --type Stage_Item)
if(NOT out MATCHES "\"cubeBaseLife\"")
  message(FATAL_ERROR "the installed Stage_Item holds no stage rows:\n${out}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
