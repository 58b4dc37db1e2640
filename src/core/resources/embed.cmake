# Embeds every file of this folder (but the build scripts) into the library as a byte array,
# reachable through quillmere::resources::embedded(name) (see embedded.hpp).
file(GLOB QUILLMERE_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.json)
set(QUILLMERE_EMBEDDED_CPP ${CMAKE_CURRENT_BINARY_DIR}/embedded_resources.cpp)
add_custom_command(
  OUTPUT ${QUILLMERE_EMBEDDED_CPP}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${QUILLMERE_EMBEDDED_CPP} "-DFILES=${QUILLMERE_RESOURCE_FILES}"
          -P ${CMAKE_CURRENT_LIST_DIR}/generate_embedded.cmake
  DEPENDS ${QUILLMERE_RESOURCE_FILES} ${CMAKE_CURRENT_LIST_DIR}/generate_embedded.cmake
  COMMENT "Embedding resources"
  VERBATIM)
set(QUILLMERE_EMBEDDED_SOURCES ${QUILLMERE_EMBEDDED_CPP})
