# make run   - install what is missing, build (release; warnings shown, not fatal), run the game against
#              the backend stand-in
# make test  - install what is missing, build with sanitizers, run every test: each case in a process
#              of its own, and each test program whole, its cases shuffled; beside them build the
#              release game with warnings as errors (scripts/run-tests.sh)
# make test-whole - each test program of the test build whole, its cases shuffled (seed TEST_SEED)
# make bench - build (release; warnings shown, not fatal) and run the benchmarks
# make fuzz  - build the libFuzzer programs of fuzz/fuzz_<name>.cpp with clang (build/fuzz/fuzz_<name>);
#              run one as build/fuzz/fuzz_<name> fuzz/corpus/<name>. Not part of test.
RUN_SECONDS ?= 600
# A link of the sanitizer test build takes up to LINK_PEAK_MIB (the largest module's shared library,
# 0.8 GiB), a test compile up to COMPILE_PEAK_MIB (1.2 GiB), a library compile a few hundred MiB, by
# /usr/bin/time: the jobs are the cores, the links and the test compiles pools within them sized by
# the memory available now (scripts/build-jobs.sh). JOBS, LINK_JOBS and TEST_COMPILE_JOBS override.
LINK_PEAK_MIB ?= 1024
COMPILE_PEAK_MIB ?= 1408
BUILD_JOBS := $(shell bash scripts/build-jobs.sh $(LINK_PEAK_MIB) $(COMPILE_PEAK_MIB))
JOBS ?= $(word 1,$(BUILD_JOBS))
LINK_JOBS ?= $(word 2,$(BUILD_JOBS))
TEST_COMPILE_JOBS ?= $(word 3,$(BUILD_JOBS))
# Twice as many test jobs as cores, so a test that leans on the machine's speed fails here first.
TEST_JOBS ?= $(shell echo $$(( 2 * $$(nproc) )))
# The whole-program runs: one seed, printed, so a failing order can be run again.
TEST_SEED ?= 7
# A warning in our own sources fails the test build. Line tables (-g1) are what a sanitizer's report
# and a backtrace read, at half the disk of full debug info; the modules are shared libraries, on
# disk once rather than in every test program.
TEST_CONFIG = -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DGAME_SANITIZE=ON -DGAME_WERROR=ON \
	-DGAME_SHARED_MODULES=ON
DATA_DIR ?= $(CURDIR)/build/data

.PHONY: deps run test test-whole bench release fuzz clean

deps:
	@bash scripts/install-deps.sh

# The user's commands build with warnings shown and go on, so a newer compiler's new warning does
# not stop them; make test's release check configures the same folder with warnings as errors.
# Configured each time, as the check may have left it the other way.
release: deps
	bash scripts/configure-release.sh build/release OFF
	cmake --build build/release -j $(JOBS) --target game backend-standin

run: release
	bash scripts/run-with-backend.sh build/release "$(DATA_DIR)" "$(CURDIR)/content" $(RUN_SECONDS)

build/test/build.ninja:
	cmake -S . -B build/test -G Ninja $(TEST_CONFIG) -DGAME_LINK_JOBS=$(LINK_JOBS) -DGAME_TEST_COMPILE_JOBS=$(TEST_COMPILE_JOBS)

test: deps build/test/build.ninja
	bash scripts/check-layers.sh
	bash scripts/check-format.sh
	bash scripts/check-co-await.sh
	@echo "test: $(JOBS) build jobs, $(LINK_JOBS) of them links, $(TEST_COMPILE_JOBS) test compiles"
	cmake -S . -B build/test $(TEST_CONFIG) -DGAME_LINK_JOBS=$(LINK_JOBS) -DGAME_TEST_COMPILE_JOBS=$(TEST_COMPILE_JOBS) >/dev/null
	cmake --build build/test -j $(JOBS)
	JOBS=$(JOBS) TEST_JOBS=$(TEST_JOBS) TEST_SEED=$(TEST_SEED) bash scripts/run-tests.sh build/test

# Only the whole-program runs of an existing test build.
test-whole:
	bash scripts/run-tests-whole.sh build/test $(TEST_SEED) $(JOBS)

bench: deps
	bash scripts/configure-release.sh build/release OFF
	cmake --build build/release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

FUZZ_TARGETS = $(patsubst fuzz/%.cpp,%,$(wildcard fuzz/fuzz_*.cpp))
# Clang 14 cannot generate coroutine code under the function-type and vptr checks of
# -fsanitize=undefined ("Cannot represent a difference across sections"): those two are left out.
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=undefined \
	-fno-omit-frame-pointer -gline-tables-only

build/fuzz/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Release -DGAME_TESTS=OFF \
		-DGAME_BENCH=OFF -DGAME_PCH=OFF -DCMAKE_C_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" \
		-DCMAKE_PROJECT_INCLUDE=$(CURDIR)/fuzz/Fuzz.cmake

fuzz: deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS) --target $(FUZZ_TARGETS)

clean:
	rm -rf build
