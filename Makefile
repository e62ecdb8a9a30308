# Entry points: `make run` plays, `make test` runs every test. Both install what they need.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
SHOT := $(CURDIR)/build/demo.png
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 120
FUZZ_HARNESSES := nrbf prefs content

.PHONY: setup build test run bench fuzz clean web serve-web

setup:
	@./scripts/setup

$(RELEASE_DIR)/CMakeCache.txt:
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DRAGBRAWL_TESTS=OFF

# The sanitizer build runs the tests; the benchmarks are built and run on the release build.
$(TEST_DIR)/CMakeCache.txt:
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DRAGBRAWL_SANITIZE=ON -DRAGBRAWL_BENCH=OFF

build: setup $(RELEASE_DIR)/CMakeCache.txt
	cmake --build $(RELEASE_DIR) -j $(JOBS)

test: setup $(TEST_DIR)/CMakeCache.txt
	cmake --build $(TEST_DIR) -j $(JOBS)
	@$(MAKE) --no-print-directory web-page
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# The browser build: the page in build/web (index.html, ragbrawl.js, .wasm, .data), made by
# Debian's emscripten against libraries that scripts/web_setup builds from Debian's source
# packages (once; cached in build/web-deps). The page packages the art and sounds the
# native tools draw, so those come from the test build's tree.
WEB_BUILD := build/web-cmake
WEB_ENV := NODE_PATH=/usr/share/nodejs CMAKE_CXX_COMPILER_LAUNCHER=
.PHONY: web-page
web: setup $(TEST_DIR)/CMakeCache.txt
	@$(MAKE) --no-print-directory web-page

web-page:
	cmake --build $(TEST_DIR) -j $(JOBS) --target assets
	JOBS=$(JOBS) ./scripts/web_setup
	@[ -f $(WEB_BUILD)/CMakeCache.txt ] || $(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) \
		-DCMAKE_BUILD_TYPE=Release -DRAGBRAWL_WEB_ASSETS=$(CURDIR)/$(TEST_DIR)/assets
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves the page on 127.0.0.1 (PORT, default 8080) for a browser on this machine.
PORT ?= 8080
serve-web: web
	node web/serve.mjs build/web $(PORT)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(RELEASE_DIR)/ragbrawl; \
	else \
		echo "No display found: running the headless demo instead."; \
		$(RELEASE_DIR)/ragbrawl --headless --demo --seconds 10 --screenshot $(SHOT) && \
		echo "Screenshot written to $(SHOT)"; \
	fi

bench: build
	@for b in $(RELEASE_DIR)/bench/bench_*; do "$$b" $(CURDIR)/$(RELEASE_DIR)/ragbrawl || exit 1; done

# Each fuzz harness for FUZZ_SECONDS under the sanitizers: driven by libFuzzer when clang is
# there (its corpus kept in build/fuzz/corpus), by the harnesses' own mutating driver otherwise.
fuzz: setup
	@if command -v clang++ >/dev/null; then \
		cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
			-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DRAGBRAWL_LIBFUZZER=ON \
			-DRAGBRAWL_SANITIZE=ON -DRAGBRAWL_FUZZ=ON -DRAGBRAWL_TESTS=OFF -DRAGBRAWL_BENCH=OFF; \
	else \
		cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
			-DRAGBRAWL_SANITIZE=ON -DRAGBRAWL_FUZZ=ON -DRAGBRAWL_TESTS=OFF -DRAGBRAWL_BENCH=OFF; \
	fi
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_HARNESSES))
	@for h in $(FUZZ_HARNESSES); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$h && \
		$(FUZZ_DIR)/fuzz/fuzz_$$h -max_total_time=$(FUZZ_SECONDS) $(FUZZ_DIR)/corpus/$$h || exit 1; \
	done

clean:
	rm -rf build

# Long play on the release build (not part of `make test`): an hour-long survival battle and
# half an hour of random input, headless, with their memory sampled over time.
.PHONY: soak
soak: build
	@tests/journey/soak.sh $(RELEASE_DIR)/ragbrawl
