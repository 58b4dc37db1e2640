# Entry points. `make test` is what CI runs.
JOBS ?= $(shell nproc)

.PHONY: deps test bench clang-check clean

deps:
	./scripts/install-deps

test: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default --output-on-failure -j $(JOBS)

# Optimised build of the benchmark programs in build/release/bench.
bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Core must also compile with clang 14.
clang-check: deps
	cmake --preset clang
	cmake --build --preset clang -j $(JOBS)

clean:
	rm -rf build
