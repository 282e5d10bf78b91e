# The two entry points: `make demo` and `make check`. Both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
PYTHON     ?= /usr/bin/python3
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all setup build demo check test check-asan bench-perception bench-smiles clean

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

check: build
	@$(MAKE) --no-print-directory test

check-asan: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DQZ_SANITIZE=ON -DPython_EXECUTABLE=$(PYTHON) $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Perception timings against Open Babel on proteins of 2.5e4 to 1e5 atoms; on demand, not in CI.
bench-perception: setup
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZ_BUILD_BENCH=ON -DQZ_BUILD_TESTS=OFF -DPython_EXECUTABLE=$(PYTHON) $(CMAKE_ARGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_perception
	$(PYTHON) bench/perception/run.py $(BENCH_BUILD)/bench/qz_bench_perception

# Reading SMILES and writing canonical SMILES for about 1e5 molecules against RDKit and Open Babel.
bench-smiles: setup
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQZ_BUILD_BENCH=ON -DQZ_BUILD_TESTS=OFF -DPython_EXECUTABLE=$(PYTHON) $(CMAKE_ARGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target qz_bench_smiles
	$(PYTHON) bench/smiles.py $(BENCH_BUILD)/bench/qz_bench_smiles

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
