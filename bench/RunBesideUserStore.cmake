# Runs a benchmark process as a user would, with a configuration folder of the run's own and
# no registry named, and fails when the benchmark fails or writes the user's registry store:
# benchmarks register the element libraries in a registry of their own, so two builds'
# benchmarks, or a benchmark beside the running program, never take each other's.
#
#   cmake -DWORK=<folder> -DCOMMAND=<program;arguments...> -P RunBesideUserStore.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/config")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=QUILLORY_REGISTRY "XDG_CONFIG_HOME=${WORK}/config"
          QT_QPA_PLATFORM=offscreen ${COMMAND}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the benchmark failed: ${result}")
endif()
if(EXISTS "${WORK}/config/quillory/registry.ini")
  message(FATAL_ERROR "the benchmark wrote the user's registry store")
endif()
