# The two commands a newcomer needs: `make play` (the game's window) and `make test`. Both install
# what is missing first. `.ci/run` runs the checks below one after another (see README.md).
JOBS ?= $(shell nproc)
# ON in CI: warnings fail the build.
WERROR ?= OFF
# Seconds each fuzz target runs in `make fuzz-smoke`.
FUZZ_SECONDS ?= 20
CTEST := ctest --output-on-failure --no-tests=error --timeout 120 -j $(JOBS)
TEST_BUILD := build/test
RELEASE_BUILD := build/release
TSAN_BUILD := build/tsan
FUZZ_BUILD := build/fuzz
# The pinned formatter: another version formats some constructs differently.
CLANG_FORMAT := clang-format-14
SOURCES := find src tests bench fuzz \( -name '*.h' -o -name '*.cpp' \) -print0
# A new build tree uses Ninja: it compiles a box's files while the box below is still being archived,
# where make waits for each library, so that on two cores one stood idle a fifth of the time. A tree
# made before keeps its generator, which CMake will not change.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja)

.PHONY: deps play test test-tsan bench build-release build-test fuzz fuzz-smoke clean format format-check \
	check-layers crash-test shop-kill-test soak fuzz-long long-runs-smoke web serve-web test-web

deps:
	@scripts/install-deps.sh

# The program only; `make bench` builds the benchmarks into the same tree.
build-release: deps
	cmake -S . -B $(RELEASE_BUILD) $(call generator,$(RELEASE_BUILD)) -DCMAKE_BUILD_TYPE=Release \
		-DTHRONG_TESTS=OFF
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target throng

# The sanitizer trees (this one, test-tsan's and fuzz's) compile the boxes' files in batches
# (cmake/UnityBuild.cmake); the release tree and the browser build one file at a time.
build-test: deps
	cmake -S . -B $(TEST_BUILD) $(call generator,$(TEST_BUILD)) -DCMAKE_BUILD_TYPE=Debug -DTHRONG_SANITIZE=ON \
		-DTHRONG_BENCH=OFF -DTHRONG_WERROR=$(WERROR) -DCMAKE_UNITY_BUILD=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)

play: build-release
	$(RELEASE_BUILD)/throng

# Every test, the threads-labelled ones too, one process for each gtest suite (cmake/GTestSuites.cmake);
# then the slowest ten cases, to keep the run short.
test: build-test
	rm -rf $(TEST_BUILD)/gtest-times
	cd $(TEST_BUILD) && $(CTEST) --output-log ctest.log
	@scripts/slowest-tests.py $(TEST_BUILD) 10

# A ThreadSanitizer build of only the tests whose files carry "// ctest-labels: threads".
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) $(call generator,$(TSAN_BUILD)) -DCMAKE_BUILD_TYPE=Debug -DTHRONG_TSAN=ON \
		-DTHRONG_BENCH=OFF -DTHRONG_WERROR=$(WERROR) -DCMAKE_UNITY_BUILD=ON
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target throng-thread-tests
	cd $(TSAN_BUILD) && TSAN_OPTIONS="halt_on_error=1" $(CTEST) -L threads

# The frame is measured twice: as the software rasteriser runs it (it shades every vertex inside the
# draw calls, on the calling thread), and with Mesa's no-op driver discarding the draws, which is
# what preparing and submitting a frame costs the CPU when a GPU does the drawing.
bench: build-release
	cmake --build $(RELEASE_BUILD) -j $(JOBS) --target throng-bench
	$(RELEASE_BUILD)/throng-bench
	GALLIUM_NOOP=1 $(RELEASE_BUILD)/throng-bench --benchmark_filter='^BM_RenderFrame/'

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) $(call generator,$(FUZZ_BUILD)) -DCMAKE_CXX_COMPILER=clang++-14 \
		-DTHRONG_FUZZ=ON -DTHRONG_TESTS=OFF -DTHRONG_BENCH=OFF -DTHRONG_WERROR=$(WERROR) -DCMAKE_UNITY_BUILD=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target throng-fuzz-targets

# Each fuzz target for FUZZ_SECONDS on its seed corpus (fuzz/corpus/<target>/); a finding fails.
fuzz-smoke: fuzz
	scripts/fuzz-smoke.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

# Every include against src/layers.txt, and the check's own test on a tree that breaks it.
check-layers: deps
	python3 scripts/check-layers.py
	python3 scripts/check-layers-test.py

format: deps
	$(SOURCES) | xargs -0 $(CLANG_FORMAT) -i

format-check: deps
	$(SOURCES) | xargs -0 $(CLANG_FORMAT) --dry-run --Werror
	@echo "format-check: every source is formatted"

# The long runs, each at most 4 processes at once (see the README): kill -9 during autoplay and check
# the store; 1,000 levels with memory sampled, then 50 under LeakSanitizer; every fuzz target for a
# million inputs. `make long-runs-smoke` runs short versions of all three, as CI does.
CRASH_KILLS ?= 2000
SHOP_KILLS ?= 1000
SOAK_LEVELS ?= 1000
LEAK_LEVELS ?= 50
FUZZ_RUNS ?= 1000000

crash-test: build-release
	scripts/crash-test.py $(RELEASE_BUILD)/throng --kills $(CRASH_KILLS) --jobs 4

# kill -9 among the shop's purchases: coins and looks owned must always agree.
shop-kill-test: build-release
	scripts/shop-kill-test.py $(RELEASE_BUILD)/throng --kills $(SHOP_KILLS) --jobs 4

soak: build-release build-test
	scripts/soak.py $(RELEASE_BUILD)/throng --levels $(SOAK_LEVELS) --leak-throng $(TEST_BUILD)/throng \
		--leak-levels $(LEAK_LEVELS)

fuzz-long: fuzz
	scripts/fuzz-long.py build/fuzz --runs $(FUZZ_RUNS) --jobs 4

long-runs-smoke:
	$(MAKE) crash-test CRASH_KILLS=20
	$(MAKE) shop-kill-test SHOP_KILLS=200
	$(MAKE) soak SOAK_LEVELS=150 LEAK_LEVELS=2
	$(MAKE) fuzz-long FUZZ_RUNS=20000

# The browser build (README.md, "In a browser"): emscripten and Chromium from Debian, the libraries
# built once from Debian's source packages into ~/.cache/throng-web (THRONG_WEB_CACHE), outside the clone.
WEB_BUILD := build-web
WEB_PORT ?= 8080
# The desktop program the browser test compares its level with; built when missing.
DESKTOP_THRONG ?= $(RELEASE_BUILD)/throng

web:
	@scripts/web/install-deps.sh
	JOBS=$(JOBS) WERROR=$(WERROR) scripts/web/build-web.sh $(WEB_BUILD)

serve-web: web
	node scripts/web/serve.mjs $(WEB_BUILD) $(WEB_PORT)

# The driver's own tests first (it must fail on a page that throws, draws nothing or forgets its
# store), then the game's page.
test-web: web
	@[ -x $(DESKTOP_THRONG) ] || $(MAKE) --no-print-directory build-release
	node --experimental-websocket --no-warnings scripts/web/test-web.mjs --self-test
	node --experimental-websocket --no-warnings scripts/web/test-web.mjs --page $(WEB_BUILD) \
		--desktop $(DESKTOP_THRONG) --damaged-store --out $(WEB_BUILD)/test-web

clean:
	rm -rf build $(WEB_BUILD)
