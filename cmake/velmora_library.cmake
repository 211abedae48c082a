# velmora_engine_library(NAME) — an engine subsystem: a static library of every
# .cpp file of the calling folder. Its sources may not call the C and POSIX
# functions that only the platform layer may use (see src/forbidden_calls.h).
function(velmora_engine_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/src/forbidden_calls.h)
  target_link_libraries(${name} PUBLIC velmora_platform)
endfunction()

# The engine's subsystem folders, in the order they are listed to the linker.
set(VELMORA_ENGINE_FOLDERS startup script values interp input text graphics archive choice window plugin audio persist lua)
