# make run: installs what is missing, builds the game and its assets, and starts it.
# make test: installs what is missing, builds everything and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup build run test clean

setup:
	tools/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./cavernwright

test: build
	tools/run-tests.sh $(BUILD)

clean:
	rm -rf build build-* resources
