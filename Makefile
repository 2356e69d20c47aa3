# make run: installs what is missing, builds the game and its assets, and starts it.
# make package: installs what is missing and builds the two Debian packages with
# dpkg-buildpackage (debian/), without the tests (make test runs them), in a clean copy of the
# source inside $(BUILD)/packages/; leaves $(BUILD)/cavernwright_<version>_<arch>.deb and
# $(BUILD)/cavernwright-data_<version>_all.deb, the same bytes from every build of one source.
# make test: installs what is missing, builds everything (tests, benchmarks, measurement tools,
# warnings as errors) and runs every test, then builds everything again with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs every test there, then builds the fuzz targets of
# the readers of outside bytes with clang and runs each for a short while (CW_FUZZ_SECONDS).
# make fuzz: builds the fuzz targets and runs each for FUZZ_SECONDS (300 by default).
BUILD ?= build
SANITIZE_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
JOBS ?= $(shell nproc)
EVERYTHING = -DBUILD_TESTING=ON -DCW_BUILD_BENCHMARKS=ON -DCW_BUILD_TOOLS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON

.PHONY: run package test sanitize fuzz-build fuzz-smoke fuzz clean

run:
	scripts/setup.sh game
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target cavernwright
	cd $(BUILD)/bin && ./cavernwright

package:
	scripts/setup.sh game
	rm -rf $(BUILD)/packages
	DEB_BUILD_OPTIONS="nocheck parallel=$(JOBS)" scripts/build-packages.sh . $(BUILD)/packages -us -uc -b -Pnocheck
	cp $(BUILD)/packages/cavernwright_*.deb $(BUILD)/packages/cavernwright-data_*.deb $(BUILD)/

test:
	scripts/setup.sh test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(EVERYTHING)
	cmake --build $(BUILD) -j $(JOBS)
	scripts/run-tests.sh $(BUILD)
	$(MAKE) sanitize
	$(MAKE) fuzz-smoke

sanitize:
	scripts/setup.sh test
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCW_SANITIZE=ON $(EVERYTHING)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	scripts/run-tests.sh $(SANITIZE_BUILD)

fuzz-build:
	scripts/setup.sh test
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCW_FUZZ=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target cavernwright_fuzzers

fuzz-smoke: fuzz-build
	ctest --test-dir $(FUZZ_BUILD) -j $(JOBS) --output-on-failure

fuzz: fuzz-build
	scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
