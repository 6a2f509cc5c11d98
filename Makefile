# The two commands a newcomer needs: `make play` (the game's window) and `make test`. Both install
# what is missing first.
JOBS ?= $(shell nproc)
TEST_BUILD := build/test
RELEASE_BUILD := build/release
TSAN_BUILD := build/tsan
# The tests whose code crosses threads: the advertising network delivers its events on a worker thread,
# and the preferences store syncs on a checkpoint thread.
TSAN_TESTS ?= AdNetworkTest.*:AdsManagerTest.*:Cases/AdsPacingTest.*:AnalyticsReportsTest.*:Cases/AnalyticsReportTableTest.*:SDKManagerTest.*:PrefsCheckpointerTest.*:PrefsTest.*:DiskSyncRun.*

.PHONY: deps play test test-tsan bench build-release build-test fuzz clean format

deps:
	@scripts/install-deps.sh

build-release: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTHRONG_TESTS=OFF
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

build-test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTHRONG_SANITIZE=ON -DTHRONG_BENCH=OFF
	cmake --build $(TEST_BUILD) -j $(JOBS)

play: build-release
	$(RELEASE_BUILD)/throng

test: build-test
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# A ThreadSanitizer build of the tests, run on the tests of code that crosses threads.
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTHRONG_TSAN=ON -DTHRONG_BENCH=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target throng-tests
	TSAN_OPTIONS="halt_on_error=1" $(TSAN_BUILD)/throng-tests --gtest_filter='$(TSAN_TESTS)'

# The frame is measured twice: as the software rasteriser runs it (it shades every vertex inside the
# draw calls, on the calling thread), and with Mesa's no-op driver discarding the draws, which is
# what preparing and submitting a frame costs the CPU when a GPU does the drawing.
bench: build-release
	$(RELEASE_BUILD)/throng-bench
	GALLIUM_NOOP=1 $(RELEASE_BUILD)/throng-bench --benchmark_filter='^BM_RenderFrame/'

fuzz: deps
	cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DTHRONG_FUZZ=ON -DTHRONG_TESTS=OFF -DTHRONG_BENCH=OFF
	cmake --build build/fuzz -j $(JOBS)

format:
	find src tests bench fuzz -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
