# The two commands of the README: `make run` builds and starts the editor,
# `make test` builds and runs every test. Both install what they need first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test bench clean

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

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: configure
	bash scripts/install-deps.sh --bench
	cmake --build $(BUILD) -j $(JOBS)
	bash bench/run-all.sh $(BUILD)

clean:
	rm -rf $(BUILD)
