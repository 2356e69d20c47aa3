# make run: installs what is missing, builds the game and its assets, and starts it.
# make test: installs what is missing, builds everything and runs every test, then builds
# everything again with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test there.
BUILD ?= build
SANITIZE_BUILD ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: setup build run test sanitize clean

setup:
	tools/setup.sh

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./cavernwright

test: build
	tools/run-tests.sh $(BUILD)
	$(MAKE) sanitize

sanitize: setup
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCW_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	tools/run-tests.sh $(SANITIZE_BUILD)

clean:
	rm -rf build build-* resources
