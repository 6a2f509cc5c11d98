# The two commands a newcomer needs: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
TEST_BUILD := build/test
RELEASE_BUILD := build/release
PLAY_LEVELS ?= 5

.PHONY: deps play test bench build-release build-test fuzz clean format

deps:
	@scripts/install-deps.sh

build-release: deps
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DTHRONG_TESTS=OFF
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

build-test: deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTHRONG_SANITIZE=ON -DTHRONG_BENCH=OFF
	cmake --build $(TEST_BUILD) -j $(JOBS)

play: build-release
	@echo "The window front end is not built yet: the headless game plays $(PLAY_LEVELS) levels by itself."
	$(RELEASE_BUILD)/throng --headless --autoplay --levels $(PLAY_LEVELS)

test: build-test
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build-release
	$(RELEASE_BUILD)/throng-bench

fuzz: deps
	cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DTHRONG_FUZZ=ON -DTHRONG_TESTS=OFF -DTHRONG_BENCH=OFF
	cmake --build build/fuzz -j $(JOBS)

format:
	find src tests bench fuzz -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
