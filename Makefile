# The two commands of the README: `make run` builds and starts the editor,
# `make test` builds and runs every test. Both install what they need first.
BUILD ?= build
JOBS ?= $(shell nproc)
# `make fuzz`: the entry points of fuzz/ under libFuzzer, ASan and UBSan (clang), each for
# FUZZ_SECONDS; `make test` runs it for TEST_FUZZ_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# FUZZ_JOBS=N: N independent processes per entry point; FUZZ_FORK=N: N processes under
# libFuzzer's -fork, which an out-of-memory finding does not stop
FUZZ_JOBS ?= 1
FUZZ_FORK ?= 0
TEST_FUZZ_SECONDS ?= 10
# The whole test suite built with ASan and UBSan. Chromium inside Qt WebEngine frees with
# mismatched sizes, so that check is off; leaks of libraries we do not own are suppressed.
SANITIZE_BUILD ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:new_delete_type_mismatch=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/cmake/lsan-suppressions.txt:print_suppressions=0 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# The threaded units under ThreadSanitizer: the server, the work pools and what shares
# them (banded decoding and coding, the tile cutter, the widener), the FTP worker. Only
# their core test programs are built; ctest lists the others as not built. A report fails
# its test when it ends, so that its peers are stopped as usual. The one test that runs
# curl through QProcess is left out: ThreadSanitizer cannot follow a QProcess child
# (platform/testsupport/spawned_process.h).
TSAN_BUILD ?= build-tsan
TSAN_TESTS = picture_core_tests publish_core_tests tools_core_tests widener_core_tests
TSAN_SKIP = _NOT_BUILT|^fuzz\.|^Keyring\.|^CoreIncludes\.|CurlAsARealClient
TSAN_ENV = TSAN_OPTIONS=die_after_fork=0:second_deadlock_stack=1

.PHONY: deps configure build run test test-sanitize test-threads fuzz bench clean

deps:
	bash scripts/install-deps.sh

# `make test` is what CI runs: warnings are errors there. `make run` builds no tests.
run: CONFIGURE_FLAGS = -DBUILD_TESTING=OFF
test: CONFIGURE_FLAGS = -DBUILD_TESTING=ON -DKAL_WERROR=ON

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIGURE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/kalvenna

# Every test (the replay of the fuzz corpora among them), a short fuzz of every entry
# point, then every test again under the sanitizers, and the threaded ones under
# ThreadSanitizer.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
	$(MAKE) fuzz FUZZ_SECONDS=$(TEST_FUZZ_SECONDS)
	$(MAKE) test-sanitize
	$(MAKE) test-threads

test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAL_SANITIZE=address,undefined
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600

test-threads: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAL_SANITIZE=thread
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS)
	cd $(TSAN_BUILD) && $(TSAN_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600 -E '$(TSAN_SKIP)'

fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAL_SANITIZE=address,undefined -DKAL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_FORK=$(FUZZ_FORK) bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: configure
	bash scripts/install-deps.sh --bench
	cmake --build $(BUILD) -j $(JOBS)
	bash bench/run-all.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD) $(TSAN_BUILD)
