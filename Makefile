# make play    install what is missing, build, start the game on data/
# make editor  the same for the level editor
# make demo    the same for the terrain demo, in its tile folder
# make test    install what is missing, build, run the whole test suite
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build play editor demo test clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/Knabbel

editor: build
	$(BUILD)/editor

demo: build
	cd kacheldemo/tiles && ../../$(BUILD)/kacheldemo

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# bench: the benchmarks, then start-up, memory and idle CPU, each against a
# floor measured in the same run, ending in tables of ratios (bench/README.md)
.PHONY: bench
bench: build
	$(BUILD)/knabbelbench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
	  --benchmark_enable_random_interleaving=true
	bench/startup $(BUILD)

# art: rewrite the pictures and the sound from their text sources in art/
.PHONY: art
art: build
	$(BUILD)/parts/art/artgen .

clean:
	rm -rf $(BUILD)
