# The peers' substructure search programs (bench/peers.cmake finds the peers); bench/subsearch.py
# leaves a missing peer out and says so.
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
