# The two commands: `make run` starts the app in a window, `make test` runs the whole test suite.
# Both install what is missing (scripts/setup), configure, build and generate the asset pack;
# `make run` builds only the app and the pack, and passes ARGS to the app
# (make run ARGS="--data-dir /tmp/kids").
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=
ARGS ?=
# clang compiles the project in about two thirds of GCC's time: it builds unless CXX names another
# compiler (make test CXX=g++). It is looked for when configuring, once setup has installed it; a
# build folder keeps the compiler it was first configured with.
ifeq ($(origin CXX),default)
CXX = $(if $(shell command -v clang++ 2>/dev/null),clang++,c++)
endif
# Tests run headless: no display, no sound device.
TEST_ENV = SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

.PHONY: run test setup configure build app bench clean

setup:
	@scripts/setup

configure: setup
	@CXX=$(CXX) cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The app and its asset pack only: no tests, no benchmarks.
app: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tamberlo assets

run: app
	./$(BUILD)/tamberlo $(ARGS)

test: build
	@$(TEST_ENV) ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@for b in $(BUILD)/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD)
