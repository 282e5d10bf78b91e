# The two entry points: `make demo` and `make check`. Both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
PYTHON     ?= /usr/bin/python3
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all setup build demo check test check-asan build-asan test-asan check-tsan check-screen-soundness bench-perception bench-maestro bench-maestro-write bench-smiles bench-molstream bench-json bench-mdl bench-mol2 bench-pdb bench-mmcif bench-subsearch bench-qzb bench-screens bench-scaling bench-depict bench-smallcif bench-ccp4 bench-inchi bench-configure heldout depict-compare fuzz fuzz-configure fuzz-build clean

all: build

setup:
	@scripts/setup

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DPython_EXECUTABLE=$(PYTHON) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	@scripts/demo $(BUILD)

test:
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@scripts/run-pytest $(BUILD) $(PYTHON)

check: demo
	@$(MAKE) --no-print-directory test

check-asan: build-asan
	@$(MAKE) --no-print-directory test-asan

# The sanitizer build compiles with clang, whose instrumented library is a third of gcc 12's size
# and starts without 50 MB of relocations (docs/MAINTAINING.md, "Building"). ASAN_CC and ASAN_CXX
# choose another compiler for a new build folder.
ASAN_CC  ?= clang
ASAN_CXX ?= clang++
build-asan: setup
	CC=$(ASAN_CC) CXX=$(ASAN_CXX) cmake -S . -B $(ASAN_BUILD) -G Ninja -DQZ_SANITIZE=ON \
	  -DPython_EXECUTABLE=$(PYTHON) $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan:
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	@# The interpreter itself is not instrumented: the sanitizer runtime and libstdc++, which the build
	@# names, are preloaded; the interpreter keeps memory at exit.
	LD_PRELOAD="$$(cat $(ASAN_BUILD)/sanitizer-preload)" \
	  ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 scripts/run-pytest $(ASAN_BUILD) $(PYTHON)

# ThreadSanitizer: builds everything into $(TSAN_BUILD) (so that this build type is seen to link) and
# runs the C++ tests that start threads; on demand, not in CI.
TSAN_TESTS ?= QZThreadLocal|QZMemPool|QZTags|QZErrorHandler|QZCompress|QZSystem|MaestroBoundedQueue|MaestroReader|QZPerceiveResidues[.].*WorkerThread|MoleculeBytes[.]EightThreads|MolDatabaseTest[.]EightThreads|QZScreenRegistry[.]EightThreads|QZScreenConcurrency|InChIThreadsTest
check-tsan: setup
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DQZ_SANITIZE_THREAD=ON -DPython_EXECUTABLE=$(PYTHON) $(CMAKE_ARGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

# The soundness of every screen type over generalised SMARTS queries from every corpus molecule,
# prepared by the type's own preparation alone and after the fixed elements and orders were written
# first (CTest runs every ninth); a few minutes, on demand.
check-screen-soundness: build
	QZ_SCREEN_SOUNDNESS=full $(BUILD)/tests/test_chem_search --gtest_filter='*GeneralisedSmartsSoundness*'

# Every benchmark is built into $(BENCH_BUILD), optimised, without the tests.
bench-configure: setup
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZ_BUILD_BENCH=ON -DQZ_BUILD_TESTS=OFF -DPython_EXECUTABLE=$(PYTHON) $(CMAKE_ARGS)

# Perception timings against Open Babel on proteins of 2.5e4 to 1e5 atoms; on demand, not in CI.
bench-perception: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_perception
	$(PYTHON) bench/perception/run.py $(BENCH_BUILD)/bench/qz_bench_perception

# 2D depiction of the held-out set and of 10^4 and 10^5 drug-like atoms against RDKit's
# Compute2DCoords (in C++ where its libraries are installed) and Open Babel's gen2D.
bench-depict: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_depict_programs
	$(PYTHON) bench/depict.py $(BENCH_BUILD)/bench/qz_bench_depict

# Reading SMILES (plain, and with the perception of RDKit's sanitizing) and writing canonical SMILES
# for about 1e5 molecules against RDKit in C++ and Open Babel.
bench-smiles: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_smiles qz_bench_peers
	$(PYTHON) bench/smiles.py $(BENCH_BUILD)/bench/qz_bench_smiles

# Reading and writing a 100,000-line SMILES file through the molecule streams against RDKit and
# Open Babel.
bench-molstream: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_molstream
	$(PYTHON) bench/molstream.py $(BENCH_BUILD)/bench/qz_bench_molstream

# Reading and writing a 100,000-molecule MOL2 file against Open Babel and RDKit.
bench-mol2: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_mol2
	$(PYTHON) bench/mol2.py $(BENCH_BUILD)/bench/qz_bench_mol2

# Reading the largest real PDB files and files of 10^4 and 10^5 atoms built from them: the plain
# read against gemmi, the default one (with and without secondary structure) against RDKit.
bench-pdb: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_pdb_programs
	$(PYTHON) bench/pdb.py $(BENCH_BUILD)/bench

bench-mmcif: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) \
	  --target qz_bench_mmcif qz_bench_mmcif_write qz_bench_mmcif_gemmi
	$(PYTHON) bench/mmcif.py $(BENCH_BUILD)/bench/qz_bench_mmcif
	$(PYTHON) bench/mmcif_write.py $(BENCH_BUILD)/bench/qz_bench_mmcif_write

# Reading a 100,000-record 2D SD file and a 20,000-record 3D one, written by RDKit, through the
# molecule stream against RDKit's C++ ForwardSDMolSupplier (sanitizing and raw) and Open Babel, and
# writing the 2D records back against RDKit's C++ SDWriter and Open Babel.
bench-mdl: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_mdl_read qz_bench_peers
	$(PYTHON) bench/mdl.py $(BENCH_BUILD)/bench/qz_bench_mdl_read --cache $(BENCH_BUILD)/mdl

# Maestro reading (10,000 generated drug-like entries, plain and gzip; copies of a real protein;
# single entries of 10^5 and 10^6 atoms) against maeparser alone, RDKit and Open Babel.
bench-maestro: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_maestro_read qz_bench_maeparser_read
	$(PYTHON) bench/maestro_read.py $(BENCH_BUILD)/bench/qz_bench_maestro_read --cache $(BENCH_BUILD)/maestro_read

# Molecule JSON writing and reading of the test corpus against RDKit's MolInterchange (C++).
bench-json: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_json qz_bench_peers
	$(PYTHON) bench/moljson.py $(BENCH_BUILD)/bench/qz_bench_json

# QZB molecule records written and read back against RDKit's binary pickles; then multi-conformer
# records against RDKit's pickles of the same conformers and against zstd of the coordinates alone.
bench-qzb: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) \
	  --target qz_bench_qzb qz_bench_qzb_conformers qz_bench_peers
	$(PYTHON) bench/qzb.py $(BENCH_BUILD)/bench/qz_bench_qzb
	$(PYTHON) bench/qzb_conformers.py $(BENCH_BUILD)/bench/qz_bench_qzb_conformers

# Maestro writing (10,000 entries) against Open Babel's Maestro writer.
bench-maestro-write: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_maestro_write
	$(PYTHON) bench/maestro_write.py $(BENCH_BUILD)/bench/qz_bench_maestro_write

# Substructure search over a SMARTS x molecule grid against RDKit and Open Babel, all in C++.
bench-subsearch: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_subsearch_programs
	$(PYTHON) bench/subsearch.py $(BENCH_BUILD)/bench/qz_bench_subsearch

# The Molecule and MDL screens over the SMILES corpus and pathological inputs against RDKit's
# PatternFingerprint, then the screen-out rate of each type on a query set.
bench-screens: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_screens qz_bench_screen_out
	$(PYTHON) bench/screens.py $(BENCH_BUILD)/bench/qz_bench_screens

# Every read, write, perception, search and screen step on large inputs (up to 10^5 atoms, and a
# 100,002-atom aromatic ring) at two sizes: time, peak memory and growth exponent, which must stay
# below 1.25, with no step above 1 GB; RDKit timed beside where it does the same job.
bench-scaling: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_scaling
	$(PYTHON) bench/scaling/run.py $(BENCH_BUILD)/bench/qz_bench_scaling --cache $(BENCH_BUILD)/scaling

# The atom-site matching and molecule build of small-molecule CIF cells of 5,000 and 20,000 sites,
# with the growth of the peak memory; on demand, not in CI.
bench-smallcif: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_smallcif
	$(BENCH_BUILD)/bench/qz_bench_smallcif

# CCP4 map reading and writing against gemmi's C++ Ccp4, on maps of 10^6 and 10^7 points.
bench-ccp4: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_ccp4
	$(PYTHON) bench/ccp4.py $(BENCH_BUILD)/bench/qz_bench_ccp4

# InChI creation against Open Babel's InChI format on the same library, on 10^4 and 10^5 atoms.
bench-inchi: bench-configure
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_inchi_programs
	$(PYTHON) bench/inchi.py $(BENCH_BUILD)/bench

# Our reading and writing of a held-out molecule set (bench/heldout/make_set.py) against RDKit: SD
# read, round trips through SD, SMILES, JSON, QZB and CSV, SD items and chiral flag; on demand.
# HELDOUT_OUT names a file that also receives the listing.
heldout: setup
	cmake -S . -B $(BUILD) -G Ninja -DPython_EXECUTABLE=$(PYTHON) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target qz_convert
	$(PYTHON) bench/heldout/compare.py $(BUILD)/tests/qz_convert $(if $(HELDOUT_OUT),--out $(HELDOUT_OUT))

# Our 2D drawings of the held-out set against RDKit's and Open Babel's, side by side: bond-length
# spread, closest non-bonded atoms, crossings, failures and stereo read back by RDKit; on demand.
depict-compare: setup
	cmake -S . -B $(BUILD) -G Ninja -DPython_EXECUTABLE=$(PYTHON) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target qz_convert
	$(PYTHON) bench/depict/compare.py $(BUILD)/tests/qz_convert

# libFuzzer targets with ASan and UBSan (fuzz/CMakeLists.txt): `make fuzz` runs each one for
# FUZZ_SECONDS (`make -j N fuzz` runs N at once), `make fuzz-NAME` one of them, from the seeds in
# fuzz/corpus/NAME and the real files of its format (scripts/fuzz-seeds) with the dictionary
# fuzz/NAME.dict, within FUZZ_RSS_MB of memory and FUZZ_TIMEOUT seconds an input; new inputs go to
# $(FUZZ_BUILD)/corpus/NAME, findings to $(FUZZ_BUILD)/findings. All targets are built at once, so
# parallel runs never build in the same folder together.
FUZZERS = ccp4 cdx csv designunit fasta grasp grd gridqzb inchi json layout macromodel maestro mdl mmcif mmcifwrite mol2 pdb qzb record roundtrip skc smallcif smarts smiles xplor xyz
FUZZ_RSS_MB ?= 2048
FUZZ_TIMEOUT ?= 10

fuzz: $(addprefix fuzz-,$(FUZZERS))

fuzz-configure: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DQZ_SANITIZE=ON -DQZ_BUILD_FUZZ=ON -DQZ_BUILD_TESTS=OFF -DPython_EXECUTABLE=$(PYTHON) $(CMAKE_ARGS)

fuzz-build: fuzz-configure
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix qz_fuzz_,$(FUZZERS))

fuzz-%: fuzz-build
	mkdir -p $(FUZZ_BUILD)/corpus/$* $(FUZZ_BUILD)/findings
	scripts/fuzz-seeds $* $(FUZZ_BUILD)/seeds/$*
	$(FUZZ_BUILD)/fuzz/qz_fuzz_$* -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_TIMEOUT) \
	  -rss_limit_mb=$(FUZZ_RSS_MB) -dict=fuzz/$*.dict -artifact_prefix=$(FUZZ_BUILD)/findings/$*- \
	  $(FUZZ_BUILD)/corpus/$* fuzz/corpus/$* $(FUZZ_BUILD)/seeds/$*

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
