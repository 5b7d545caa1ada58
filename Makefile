# The two everyday commands are `make test` and `make demo`; everything installs what it needs first.
PRESET ?= default
BUILD_DIR := build/$(PRESET)
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
CMAKE_EXTRA :=
ifneq ($(CI),)
CMAKE_EXTRA += -DLENS_WERROR=ON
# A cold CI build spends a fifth of its time writing full debug information that nobody reads there; line tables
# are enough for the stacks of a failure or a sanitizer finding.
CMAKE_EXTRA += "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_DEBUG=-g1
endif

.PHONY: all deps configure build test demo screenshots asan bench fuzz clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) $(CMAKE_EXTRA) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j $(JOBS)

# The client with the demo server inside it (free ports on 127.0.0.1) and a demo data folder of its own.
demo: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tarvik-lens
	@$(BUILD_DIR)/src/app/tarvik-lens --demo $(DEMO_ARGS)

# Pictures of the shell's screens for the README, made offscreen into docs/screenshots.
screenshots: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tarvik-lens
	@scripts/screenshots.sh $(BUILD_DIR)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

bench: build
	@scripts/run-bench.sh $(BUILD_DIR)

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j $(JOBS)
	@scripts/run-fuzz.sh build/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
