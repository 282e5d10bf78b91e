# The peers' C++ libraries, so that no Python time counts against them: Open Babel
# (libopenbabel-dev) and RDKit (librdkit-dev), which scripts/setup installs as bench-only peers.
# Each peer program is built only where its library is installed; neither library is needed by the
# toolkit, its tests or CI.
find_package(OpenBabel3 CONFIG QUIET)
find_path(QZ_PEER_RDKIT_INCLUDE_DIR GraphMol/RDKitBase.h PATH_SUFFIXES rdkit)

# A bench program linked with the named RDKit libraries (without their RDKit prefix); nothing when
# RDKit or one of them is missing.
function(qz_add_rdkit_bench name source)
  if(NOT QZ_PEER_RDKIT_INCLUDE_DIR)
    return()
  endif()
  set(libraries)
  foreach(part ${ARGN})
    find_library(QZ_PEER_RDKIT_${part} RDKit${part})
    if(NOT QZ_PEER_RDKIT_${part})
      return()
    endif()
    list(APPEND libraries ${QZ_PEER_RDKIT_${part}})
  endforeach()
  add_executable(${name} ${source})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_include_directories(${name} SYSTEM PRIVATE ${QZ_PEER_RDKIT_INCLUDE_DIR})
  target_link_libraries(${name} PRIVATE ${libraries})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
endfunction()

