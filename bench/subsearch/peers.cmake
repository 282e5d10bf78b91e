# The peers' substructure search programs, in C++ so that no Python time counts against them:
# Open Babel (libopenbabel-dev) and RDKit (librdkit-dev), each built only when installed. Neither
# library is needed by the toolkit, its tests or CI; bench/subsearch.py leaves a missing peer out
# and says so. qz_add_rdkit_bench serves the screens bench too.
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

# What `make bench-subsearch` builds: ours and the peers' programs that can be made here.
add_custom_target(qz_bench_subsearch_programs)
add_dependencies(qz_bench_subsearch_programs qz_bench_subsearch)
if(OpenBabel3_FOUND AND TARGET openbabel)
  add_executable(qz_bench_subsearch_openbabel subsearch/bench_subsearch_openbabel.cpp)
  target_include_directories(qz_bench_subsearch_openbabel PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(qz_bench_subsearch_openbabel PRIVATE openbabel)
  set_target_properties(qz_bench_subsearch_openbabel PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  add_dependencies(qz_bench_subsearch_programs qz_bench_subsearch_openbabel)
endif()
qz_add_rdkit_bench(qz_bench_subsearch_rdkit subsearch/bench_subsearch_rdkit.cpp
                   SmilesParse SubstructMatch GraphMol RDGeneral)
if(TARGET qz_bench_subsearch_rdkit)
  add_dependencies(qz_bench_subsearch_programs qz_bench_subsearch_rdkit)
endif()
