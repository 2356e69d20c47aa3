# make run: installs what is missing, builds the game and its assets, and starts it.
# make package: installs what is missing, builds the game and makes its two Debian packages,
# $(BUILD)/cavernwright_<version>_<arch>.deb and $(BUILD)/cavernwright-data_<version>_all.deb,
# the same bytes from every build of one commit. (The umask is fixed: CPack gives the members of
# a package's archive the modes its own files get.)
# make test: installs what is missing, builds everything (tests, benchmarks, measurement tools,
# warnings as errors) and runs every test, then builds everything again with AddressSanitizer
# and UndefinedBehaviorSanitizer and runs every test there.
BUILD ?= build
SANITIZE_BUILD ?= build-asan
JOBS ?= $(shell nproc)
EVERYTHING = -DBUILD_TESTING=ON -DCW_BUILD_BENCHMARKS=ON -DCW_BUILD_TOOLS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON

.PHONY: run package test sanitize clean

run:
	scripts/setup.sh game
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target cavernwright
	cd $(BUILD)/bin && ./cavernwright

package:
	scripts/setup.sh package
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && umask 022 && cpack -G DEB

test:
	scripts/setup.sh test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(EVERYTHING)
	cmake --build $(BUILD) -j $(JOBS)
	scripts/run-tests.sh $(BUILD)
	$(MAKE) sanitize

sanitize:
	scripts/setup.sh test
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCW_SANITIZE=ON $(EVERYTHING)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	scripts/run-tests.sh $(SANITIZE_BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
