# Thin front door: every target is what a newcomer types; CMake presets do the real work.
PRESET ?= ci
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc)
# The browser's copies of the libraries, built once and kept across clean builds.
WEB_CACHE ?= $(HOME)/.cache/pixelbricks-web

.PHONY: deps configure build run install test test-shuffled asan bench soak fuzz web web-test web-serve format format-check clean

deps:
	@tools/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/pixelbricks $(ARGS)

# The program under PREFIX/bin and its assets under PREFIX/share/pixelbricks; DESTDIR stages it.
PREFIX ?= /usr/local
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# After the tests, so a run shows its results first; the sources must follow .clang-format too.
test: build
	ctest --test-dir $(BUILD_DIR) -j $(JOBS) --output-on-failure -LE slow
	@tools/format-check.sh

# Every test in one process, in an order shuffled afresh each run: state one test leaves behind
# shows as another's failure, which CTest's process per test would hide. SEED=N repeats an order.
SEED ?= $(shell expr $$(date +%s) % 100000)
test-shuffled: build
	@echo "pb_tests in one process, shuffled with seed $(SEED)"
	@SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy $(BUILD_DIR)/tests/pb_tests --gtest_shuffle \
		--gtest_random_seed=$(SEED) --gtest_brief=1

asan:
	@$(MAKE) --no-print-directory test PRESET=asan-ubsan

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

soak: build
	ctest --test-dir $(BUILD_DIR) -j $(JOBS) --output-on-failure -L slow

web:
	@tools/web/build.sh $(WEB_CACHE) $(JOBS)

web-test: web
	@tools/web/test.sh

web-serve: web
	@tools/web/serve.py build/web 8000

# Every libFuzzer target (or those FUZZ_TARGETS names) at once for FUZZ_SECONDS each (clang-16);
# findings go to FUZZ_OUT.
FUZZ_SECONDS ?= 60
FUZZ_OUT ?= build/fuzz/findings
fuzz:
	@tools/install-deps.sh tools/fuzz-apt-packages.txt
	@cmake --preset fuzz > /dev/null
	@cmake --build build/fuzz -j $(JOBS)
	@FUZZ_TARGETS="$(FUZZ_TARGETS)" tools/fuzz/run-all.sh $(FUZZ_SECONDS) $(FUZZ_OUT)

format: deps
	@git ls-files '*.h' '*.cpp' | xargs -r clang-format -i

# Fails, naming each source file that `make format` would change.
format-check: deps
	@tools/format-check.sh

clean:
	rm -rf build
