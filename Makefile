# make play     install what is missing, build, start the game on data/
# make editor   the same for the level editor
# make demo     the same for the terrain demo, in its tile folder
# make test     install what is missing, build, run the whole test suite
# make package  build the .deb in the build folder and check it with lintian
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build programs play editor demo test package clean

# Each command installs only the package groups it needs (scripts/install-deps);
# a prerequisite sees the group of the command that asked for it.
DEPS ?= run
test bench screenshots: DEPS = run test
test-sanitize fuzz: DEPS = run test sanitize
package: DEPS = run package

deps:
	@scripts/install-deps $(DEPS)

CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The whole build with the tests and the benchmarks.
build: deps
	@$(CONFIGURE) -DKNABBEL_TESTS=ON -DKNABBEL_BENCH=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Only the TARGETS a command starts or ships. A new build folder is set up without the
# tests and benchmarks, so none of their tools is needed; one that has them keeps them.
TARGETS ?= all
play: TARGETS = Knabbel
editor: TARGETS = editor
demo: TARGETS = kacheldemo
art: TARGETS = artgen
programs: deps
	@$(CONFIGURE) $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DKNABBEL_TESTS=OFF -DKNABBEL_BENCH=OFF) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target $(TARGETS)

play: programs
	$(BUILD)/knabbel

editor: programs
	$(BUILD)/knabbel-editor

demo: programs
	cd kacheldemo/tiles && ../../$(BUILD)/knabbel-kacheldemo

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The package is made of the programs just built; lintian fails it on any error or warning.
package: programs
	cd $(BUILD) && cpack
	lintian --fail-on error,warning $$(ls -t $(BUILD)/knabbel_*.deb | head -n 1)

# bench: the benchmarks, the editor's check in its window, then start-up, memory and
# idle CPU, each against a floor measured in the same run (bench/README.md)
.PHONY: bench
bench: build
	$(BUILD)/knabbelbench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
	  --benchmark_enable_random_interleaving=true
	$(BUILD)/editorcheckbench
	bench/startup $(BUILD)

# screenshots: the README's pictures of the real windows, rendered offscreen; make test
# fails while the committed ones differ
.PHONY: screenshots
screenshots: build
	scripts/screenshots $(BUILD)

# art: rewrite the pictures and the sound from their text sources in art/
.PHONY: art
art: programs
	$(BUILD)/parts/art/artgen .

# test-sanitize: the whole suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer in its own folder; any finding fails the run
# fuzz: the fuzz targets for the level reader alone, for level files through
# both programs, for pictures and for the sound, FUZZ_SECONDS each (FUZZ_SEED 0:
# libFuzzer picks); each ends with the executions it reached, and all four are listed last
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_SEED ?= 0
SANITIZE := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS

.PHONY: test-sanitize fuzz
test-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKNABBEL_BENCH=OFF \
	  "-DCMAKE_CXX_FLAGS=$(SANITIZE)" >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKNABBEL_BENCH=OFF \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DKNABBEL_FUZZ=ON \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS" >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target reader_fuzzer level_fuzzer picture_fuzzer sound_fuzzer sound_seeds
	fuzz/run $(FUZZ_BUILD) reader $(FUZZ_SECONDS) $(FUZZ_SEED)
	fuzz/run $(FUZZ_BUILD) level $(FUZZ_SECONDS) $(FUZZ_SEED)
	fuzz/run $(FUZZ_BUILD) picture $(FUZZ_SECONDS) $(FUZZ_SEED)
	fuzz/run $(FUZZ_BUILD) sound $(FUZZ_SECONDS) $(FUZZ_SEED)
	@grep -h '^fuzz ' $(FUZZ_BUILD)/fuzz-reader.summary $(FUZZ_BUILD)/fuzz-level.summary \
	  $(FUZZ_BUILD)/fuzz-picture.summary $(FUZZ_BUILD)/fuzz-sound.summary

clean:
	rm -rf $(BUILD)
