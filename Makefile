# Short names for the README's two commands, tools/run.sh and tools/run-tests.sh (both
# install what is missing first; tools/install-deps.sh does nothing when all is present).
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test bench format

deps:
	@bash tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

run:
	@bash tools/run.sh

test:
	@bash tools/run-tests.sh

bench: build
	@bash tools/run-benchmarks.sh

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
