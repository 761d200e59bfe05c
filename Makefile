# The README's two commands: `make test` and `make run`.
# `make test SANITIZE=1` builds and tests with ASan and UBSan in build-asan/.

SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD_DIR := build
CMAKE_FLAGS :=
ifeq ($(SANITIZE),1)
BUILD_DIR := build-asan
CMAKE_FLAGS += -DTESSARY_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif
XVFB := xvfb-run -a -s "-screen 0 1280x800x24"
# GUI tests pick the X11 driver explicitly: without it SDL silently falls
# back to an off-screen driver when no display variable reaches it.
TEST_ENV := SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1

.PHONY: all deps configure build test run bench clean format check-style build-times

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) --parallel $(JOBS)

test: build
	@cd $(BUILD_DIR) && $(TEST_ENV) $(XVFB) ctest --output-on-failure --parallel $(JOBS)
	@$(MAKE) --no-print-directory check-style

# Unformatted files and includes across a missing library dependency fail CI.
check-style:
	@bash scripts/format.sh --check
	@python3 scripts/check-layers.py

format:
	@bash scripts/format.sh

# The ten slowest translation units of the last build and the headers that
# take longest to parse; `make build-times RETIME=1` compiles every unit again
# one by one for figures that do not depend on the machine's load.
build-times:
	@bash scripts/build-times.sh $(if $(RETIME),--retime) $(BUILD_DIR)

run: build
	$(BUILD_DIR)/apps/tessary-cli/tessary-cli --version
	@if [ -n "$$DISPLAY" ] || [ -n "$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD_DIR)/apps/tessary/tessary; \
	else \
	  echo "no display: the desktop window is not opened (set DISPLAY or run under xvfb-run)"; \
	fi

bench: build
	@for program in $(BUILD_DIR)/bench/*/bench_*; do \
	  [ -x "$$program" ] && "$$program" --benchmark_min_time=0.05; \
	done; true

clean:
	rm -rf build build-asan
