# Entry points. `make test` is what CI runs.
JOBS ?= $(shell nproc)

.PHONY: deps test tsan bench clang-check check-layers run install shots fuzz fuzz-build fuzz-check clean

deps:
	./scripts/install-deps

test: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default --output-on-failure -j $(JOBS)

# No file includes a header of a layer above its own (model, fetch, stack, watch, app).
check-layers:
	./scripts/check-layers

# Builds the program optimised (build/app) and starts it; arguments go through ARGS, as in `make run ARGS=--demo`.
ARGS ?=
run: deps
	cmake --preset app
	cmake --build --preset app -j $(JOBS) --target quillmere
	./build/app/src/app/quillmere $(ARGS)

# Installs the optimised program, its desktop entry and its icon under PREFIX (default ~/.local), so that the
# desktop's launcher lists it and it can open at login.
PREFIX ?= $(HOME)/.local
install: deps
	cmake --preset app -DCMAKE_INSTALL_PREFIX="$(PREFIX)"
	cmake --build --preset app -j $(JOBS) --target quillmere
	cmake --install build/app

# Optimised build of the benchmark programs in build/release/bench.
bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Core must also compile with clang 14. CI builds it with the thread sanitizer (`tsan`), which costs little more,
# and runs the watch engine's tests, which drive it from several threads, on that build.
clang-check: deps
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)

tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# Pictures of the main window over the sample data, every screen in the four appearances at two sizes, in build/shots/
shots: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS) --target quillmere_shots
	QT_QPA_PLATFORM=offscreen ./build/default/src/app/quillmere_shots build/shots

# Fuzz targets of every reader of outside input (tests/fuzz/), built with clang 14 and libFuzzer in build/fuzz.
# `make fuzz` runs each for FUZZ_SECONDS (default 60), FUZZ_JOBS at once (default all cores), and prints each
# target's executions and findings; `make fuzz-check` (CI) replays the seed corpora plus a short run from a fixed
# seed.
fuzz-build: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

fuzz: fuzz-build
	./scripts/fuzz run

fuzz-check: fuzz-build
	./scripts/fuzz replay

clean:
	rm -rf build
