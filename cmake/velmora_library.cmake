# velmora_engine_library(NAME SOURCES... [DEPS libs...])
# An engine subsystem: a static library whose sources may not call the C and POSIX
# functions that only the platform layer may use (see src/forbidden_calls.h).
function(velmora_engine_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/src/forbidden_calls.h)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()
