# Entry points: `make run` plays, `make test` runs every test. Both install what they need.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
SHOT := $(CURDIR)/build/demo.png

.PHONY: setup build test run bench clean

setup:
	@./scripts/setup

$(RELEASE_DIR)/CMakeCache.txt:
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DRAGBRAWL_TESTS=OFF

$(TEST_DIR)/CMakeCache.txt:
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DRAGBRAWL_SANITIZE=ON

build: setup $(RELEASE_DIR)/CMakeCache.txt
	cmake --build $(RELEASE_DIR) -j $(JOBS)

test: setup $(TEST_DIR)/CMakeCache.txt
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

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

clean:
	rm -rf build
