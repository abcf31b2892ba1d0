# The two commands of the README, and a few more for developers.
JOBS ?= $(shell nproc)
# Sanitizer settings for every program the tests start (the real-window test
# adds its own, with the leak suppressions of tests/lsan.supp).
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
TSAN_ENV = TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = $(notdir $(basename $(wildcard fuzz/*.cpp)))
SOAK_FRAMES ?= 200000

BENCH_ROUNDS ?= 3

.PHONY: run test test-native deps build build-test reference bench bench-window fuzz soak tsan compare-builds windows test-windows \
	web web-run test-web clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/kestravon

# Every test: the native build's, then the Windows build's under Wine and the
# page's in headless Chromium.
test: test-native test-windows test-web

# The native build's tests, under AddressSanitizer and UndefinedBehaviorSanitizer.
build-test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVON_TESTS=ON -DKESTRAVON_WERROR=ON \
		-DKESTRAVON_SANITIZE=ON
	cmake --build build/test -j $(JOBS)

test-native: build-test
	cd build/test && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

# Rewrites the stored reference runs (tests/e2e/reference) from a Release
# build and prints what moved: the one way they change, for a change that
# means to change the game's pictures, sound or play.
reference: build
	bash tests/e2e/reference/reference.sh update build/release/kestravon

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKESTRAVON_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

# The real window against a floor program (the least an SDL2 program with the
# same window and picture does) under Xvfb, alternately for BENCH_ROUNDS
# rounds: a measurement, not a test.
bench-window: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKESTRAVON_BENCH=ON
	cmake --build build/bench -j $(JOBS) --target kestravon window_floor window_probe window_null_audio
	python3 bench/window/bench_window.py build/bench/kestravon build/bench/bench/window/window_floor \
		build/bench/bench/window/window_probe build/bench/bench/window/libwindow_null_audio.so \
		--rounds $(BENCH_ROUNDS) $(if $(BENCH_DISPLAY),--display $(BENCH_DISPLAY))

# Each libFuzzer target for FUZZ_SECONDS, from its corpus in fuzz/corpus/NAME.
# New inputs go to build/fuzz/corpus/NAME; the source corpus is only read.
fuzz: deps
	cmake -S . -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DKESTRAVON_FUZZ=ON -DKESTRAVON_SANITIZE=ON
	cmake --build build/fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	for t in $(FUZZ_TARGETS); do \
		mkdir -p build/fuzz/corpus/$$t build/fuzz/crashes/$$t && \
		echo "== fuzz_$$t for $(FUZZ_SECONDS) s" && \
		$(SANITIZER_ENV) build/fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=build/fuzz/crashes/$$t/ build/fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# Random play for SOAK_FRAMES flight frames, every frame checked (Release build).
soak: deps
	cmake -S . -B build/soak -DCMAKE_BUILD_TYPE=Release -DKESTRAVON_TESTS=ON
	cmake --build build/soak -j $(JOBS) --target test_e2e
	KESTRAVON_SOAK_FRAMES=$(SOAK_FRAMES) build/soak/tests/test_e2e --gtest_filter='Soak.*'

# ThreadSanitizer over the real-time audio path: the host tests (the shared
# code's, then the window's), then the real window under Xvfb with SDL's
# dummy audio driver (its audio thread runs the callback): the smoke test and
# a short game.
tsan: deps
	cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVON_TESTS=ON -DKESTRAVON_TSAN=ON
	cmake --build build/tsan -j $(JOBS) --target test_host test_host_sdl kestravon
	$(TSAN_ENV) SDL_AUDIODRIVER=dummy build/tsan/tests/test_host
	$(TSAN_ENV) SDL_AUDIODRIVER=dummy build/tsan/tests/test_host_sdl
	$(TSAN_ENV) bash tests/window/smoke.sh build/tsan/kestravon
	$(TSAN_ENV) bash tests/e2e/scripts/window_play.sh build/tsan/kestravon

# A Debug and a Release build both give the stored reference runs: the same
# clock and script give byte-identical trace, screenshots and WAV.
compare-builds: deps
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug
	cmake --build build/debug -j $(JOBS) --target kestravon
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target kestravon
	bash tests/e2e/reference/reference.sh check build/debug/kestravon
	bash tests/e2e/reference/reference.sh check build/release/kestravon

# Windows: kestravon.exe cross-built with mingw-w64 (the libraries once, into
# build/windows/libs), packed as build/windows/kestravon-VERSION-win64.zip.
# The build-time tools run from a native build.
WINDOWS = build/windows
WINEPREFIX_TESTS = $(CURDIR)/$(WINDOWS)/wineprefix
VERSION = $(shell grep -m1 -o 'kestravon VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)
windows: deps
	JOBS=$(JOBS) scripts/windows-libs
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS) --target fontconv make_step_table make_icon make_ico kestravon
	cmake -S . -B $(WINDOWS)/game -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake \
		-DKESTRAVON_WINDOWS_LIBS=$(CURDIR)/$(WINDOWS)/libs -DKESTRAVON_NATIVE_TOOLS=$(CURDIR)/build/release \
		-DKESTRAVON_PACKAGE_DIR=$(CURDIR)/$(WINDOWS) -DKESTRAVON_TESTS=ON -DKESTRAVON_WINEPREFIX=$(WINEPREFIX_TESTS)
	cmake --build $(WINDOWS)/game -j $(JOBS) --target windows_zip

# Under Wine: the unit tests, the headless tour against the stored reference
# run and file names; then the programs unpacked from the zip: its texts, the
# resources read from both .exe files, messages (from a console, from the
# desktop, the console twin at a prompt), a user and game folder with
# non-ASCII names, and the window on Xvfb (a smoke test and a game played
# from the first question to the exit).
test-windows: windows
	cmake --build $(WINDOWS)/game -j $(JOBS)
	cd $(WINDOWS)/game && ctest --output-on-failure -j $(JOBS)
	bash tests/windows/tour.sh $(WINDOWS)/game/kestravon.exe $(WINEPREFIX_TESTS)
	bash tests/windows/file_names.sh $(WINDOWS)/game/kestravon.exe $(WINEPREFIX_TESTS)
	rm -rf $(WINDOWS)/unpacked && mkdir -p $(WINDOWS)/unpacked
	cd $(WINDOWS)/unpacked && cmake -E tar xf ../kestravon-$(VERSION)-win64.zip
	for f in $(addprefix licences/,SDL2.txt libpng.txt zlib.txt mingw-w64-runtime.txt gcc-runtime.txt); do \
		test -s $(WINDOWS)/unpacked/kestravon-$(VERSION)-win64/$$f || { echo "FAIL: the zip lacks $$f"; exit 1; }; \
	done
	bash tests/windows/zip_texts.sh $(WINDOWS)/unpacked/kestravon-$(VERSION)-win64
	python3 tests/windows/resources.py $(addprefix $(WINDOWS)/unpacked/kestravon-$(VERSION)-win64/,kestravon.exe kestravon-cli.exe)
	bash tests/windows/messages.sh $(WINDOWS)/unpacked/kestravon-$(VERSION)-win64/kestravon.exe $(WINEPREFIX_TESTS)
	bash tests/windows/user_folders.sh $(WINDOWS)/unpacked/kestravon-$(VERSION)-win64/kestravon.exe $(WINEPREFIX_TESTS)
	bash tests/windows/window.sh $(WINDOWS)/unpacked/kestravon-$(VERSION)-win64/kestravon.exe $(WINEPREFIX_TESTS)

# The game as a static page in build/web (index.html, kestravon.js,
# kestravon.wasm, ...) for any static web server, and the same program for
# node in build/web-build. SDL2, zlib and libpng are built for Emscripten once
# (build/web-libs); the build-time tools run from a native build.
WEB_ENV = NODE_PATH=/usr/share/nodejs
# Quiet: a line per step, the step's output in build/logs (shown if it
# fails). VERBOSE=1 shows everything.
STEP = scripts/quietly
web:
	@scripts/install-deps --web
	@JOBS=$(JOBS) scripts/web-libs
	@$(STEP) build/logs/web-tools.log "web: the build-time tools (build/release)" sh -c '\
		cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release && \
		cmake --build build/release -j $(JOBS) --target fontconv make_step_table make_icon make_ico'
	@$(STEP) build/logs/web-configure.log "web: configuring the browser build (build/web-build)" \
		env $(WEB_ENV) emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release \
		-DKESTRAVON_WEB_LIBS=$(CURDIR)/build/web-libs/prefix -DKESTRAVON_NATIVE_TOOLS=$(CURDIR)/build/release \
		-DKESTRAVON_PAGE_DIR=$(CURDIR)/build/web
	@$(STEP) build/logs/web-build.log "web: compiling the page and the node program" \
		env $(WEB_ENV) cmake --build build/web-build -j $(JOBS)
	@echo "web: the page is in build/web/ (make web-run serves it at http://127.0.0.1:8000/)"

web-run: web
	node web/serve.js build/web 8000

# The page played in headless Chromium, and the same program under node over
# the tour against the stored reference run: byte-identical trace, pictures, WAV.
test-web: web
	cmake --build build/release -j $(JOBS) --target kestravon
	cd web && npm install --no-save
	KESTRAVON_PAGE=build/web KESTRAVON_NATIVE=build/release/kestravon node --test web/tests/
	bash tests/e2e/reference/reference.sh check build/web-build/kestravon-node tour

clean:
	rm -rf build
