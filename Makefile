# The two set-up commands:
#   make play   installs what is missing, builds the game program alone and starts it
#               (make play ARGS="--scene 3")
#   make test   installs what is missing, builds everything and runs every test
# Extras: make test-asan (the tests under the address and undefined-behaviour sanitizers),
# make bench (runs the benchmarks), make soak (the long runs make test leaves out),
# make screenshots (the README's pictures, into docs/screens/), make fuzz (the fuzz targets,
# FUZZ_SECONDS=60 each), make web (the game as a web page, into build/web/), make test-web (that
# page driven in headless Chromium), make clean, make format.
SHELL := /bin/bash

JOBS := $(shell nproc 2>/dev/null || echo 2)
# CI sets CI=true: the same build with warnings as errors, in its own build tree.
TEST_PRESET := $(if $(filter true,$(CI)),ci,release)
GAME := build/release/dicetable

.PHONY: play test test-asan soak bench screenshots fuzz clean format deps web web-deps test-web

# Only the program and what it links: the tests, benchmarks and tools wait for make test.
play: deps build/release/.configured
	cmake --build --preset release --target dicetable
	@if [ ! -x $(GAME) ]; then echo "play: $(GAME) was not built (is there a src/main.cpp?)" >&2; exit 1; fi
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] || [[ " $(ARGS) " == *" --drive "* || " $(ARGS) " == *" --screenshot "* ]]; then \
	    exec $(GAME) $(ARGS); \
	else \
	    echo "play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open."; \
	    echo "play: the game is built; run it headless instead:"; \
	    echo "    $(GAME) --screenshot out.png   # renders the first screen into a PNG file"; \
	    echo "    $(GAME) --drive                # takes drive commands on standard input"; \
	fi

test: deps build/$(TEST_PRESET)/.configured
	cmake --build --preset $(TEST_PRESET)
	ctest --preset $(TEST_PRESET) -j$(JOBS)

test-asan: deps build/asan/.configured
	cmake --build --preset asan
	ctest --preset asan -j$(JOBS)

soak: deps build/release/.configured
	cmake --build --preset release
	ctest --preset soak

bench: deps build/release/.configured
	cmake --build --preset release --target bench

# Renders each screen with the software renderer into docs/screens/ (tools/screenshots.sh lists them).
screenshots: deps build/release/.configured
	cmake --build --preset release
	bash tools/screenshots.sh $(GAME)

# The libFuzzer targets in their own build tree (build/fuzz, clang): needs clang and its sanitizer
# runtimes, which the normal build does not, so they are checked here rather than in deps.
FUZZ_SECONDS ?= 60
fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash scripts/fuzz.sh

deps:
	@bash scripts/deps.sh

# The browser's page: Emscripten, and the SDL family built for it from Debian's sources into
# build/web-deps (once); then the `web` preset builds build/web/ (README: how to publish it).
web: web-deps build/web/.configured
	cmake --build --preset web

web-deps:
	@bash scripts/deps.sh web
	@bash scripts/web-sdl.sh build/web-deps

# Serves build/web on 127.0.0.1 and drives it in headless Chromium (tests/web/).
test-web: web build/release/.configured
	cmake --build --preset release --target dicetable
	bash tests/web/run.sh build/web $(GAME)

build/web/.configured: CMakePresets.json | web-deps
	cmake --preset web
	@touch $@

# A build tree is configured once; after that its own build re-runs CMake when CMake files change.
build/%/.configured: CMakePresets.json | deps
	cmake --preset $*
	@touch $@

clean:
	rm -rf build

format:
	@command -v clang-format >/dev/null || { echo "format: needs clang-format (sudo apt-get install -y clang-format)" >&2; exit 1; }
	git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs -r clang-format -i

# make package: the Debian package of the game, into build/release/package/ (cmake/Install.cmake).
.PHONY: package
package: deps build/release/.configured
	cmake --build --preset release
	cd build/release && cpack
