# Pelkor: build, test and demo entry points (see README.md).
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
SANITIZE_DIR := build/sanitize
FUZZ_DIR := build/fuzz
TSAN_DIR := build/tsan
CMAKE_FLAGS := -G Ninja -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DPELKOR_WERROR=ON

.PHONY: all deps build build-release build-sanitize build-fuzz build-tsan test test-tsan fuzz-long demo bench clean

all: build-release

deps:
	@bash tools/install-deps.sh

$(RELEASE_DIR)/build.ninja: | deps
	cmake -S . -B $(RELEASE_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(SANITIZE_DIR)/build.ninja: | deps
	cmake -S . -B $(SANITIZE_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DPELKOR_SANITIZE=ON

# The libraries and the libFuzzer targets, with clang under ASan and UBSan.
$(FUZZ_DIR)/build.ninja: | deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DPELKOR_FUZZ=ON

# Every test program under ThreadSanitizer (g++; see tools/tsan.supp).
$(TSAN_DIR)/build.ninja: | deps
	cmake -S . -B $(TSAN_DIR) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DPELKOR_TSAN=ON -DPELKOR_BENCHMARKS=OFF

build-release: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)

build-sanitize: deps $(SANITIZE_DIR)/build.ninja
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

build-fuzz: deps $(FUZZ_DIR)/build.ninja
	cmake --build $(FUZZ_DIR) -j $(JOBS)

build-tsan: deps $(TSAN_DIR)/build.ninja
	cmake --build $(TSAN_DIR) -j $(JOBS)

build: build-release build-sanitize build-fuzz

test: build
	@bash tools/run-tests.sh $(FUZZ_DIR) $(RELEASE_DIR) $(SANITIZE_DIR)

# Every test under ThreadSanitizer, the four-thread stress for STRESS_ROUNDS rounds.
STRESS_ROUNDS ?= 20
test-tsan: build-tsan
	@PELKOR_STRESS_ROUNDS=$(STRESS_ROUNDS) bash tools/run-tests.sh $(TSAN_DIR)

# Every fuzz target for FUZZ_RUNS inputs (or FUZZ_SECONDS), all at once, one core each.
FUZZ_RUNS ?= 1000000
FUZZ_SECONDS ?= 86400
fuzz-long: build-fuzz
	@bash tools/fuzz-long.sh $(FUZZ_DIR) $(FUZZ_RUNS) $(FUZZ_SECONDS) $(JOBS)

# Only what the demo runs: the plug-in module and pelkor-host, no tests or benchmarks.
demo: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target pelkor-host
	@bash tools/run-demo.sh $(RELEASE_DIR)

# The benchmark programs, then the effect library against sox (installed
# from its own list).
bench: build-release
	@bash tools/install-deps.sh packages-bench.txt
	@for b in $(RELEASE_DIR)/bench/pelkor-bench-*; do [ -x "$$b" ] && "$$b"; done
	@bash bench/compare-sox.sh $(RELEASE_DIR)
	@bash bench/count-instructions.sh $(RELEASE_DIR)

clean:
	rm -rf build out
