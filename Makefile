# A thin front over the CMake presets. Everything that is made lands under build/.

# Narrows `make test`, `drills`, `bench` and `fuzz` by name, as in `make test ONLY=database`.
ONLY ?=
# How long `make fuzz` runs each target, and how many it runs at once.
FUZZ_SECONDS ?= 180
FUZZ_JOBS ?= 4

.PHONY: build demo test drills bench fuzz fuzz-replay fuzzer lint format clean configure

build: configure
	cmake --build --preset windows --target product

# Starts from a fresh catalogue and a generated data folder each time.
demo: configure
	cmake --build --preset windows --target demo
	rm -rf build/demo/data build/demo/index2.mdb*
	cp build/bin/index2.mdb build/demo/
	tools/with_wine.sh sh -c 'cd build/demo && \
	  wine ../samples/make_sample_data.exe index2.mdb data && wine example.exe index2.mdb data'

# The Windows languages that `make test` runs on, one after the other in the same prefix. The users
# have a Japanese one. The drills run only in the first: they show and read no texts. A later run
# may find nothing that ONLY names. Every language runs, also after a failure in an earlier one.
TEST_LOCALES ?= C.UTF-8 ja_JP.UTF-8

test: configure
	cmake --build --preset windows
	@failed=; later=; for locale in $(TEST_LOCALES); do \
	  echo "Testing on a Windows in $$locale"; \
	  VTDB_LOCALE=$$locale tools/with_wine.sh ctest --preset windows -j "$$(nproc)" \
	    $(if $(ONLY),-R '$(ONLY)') $$later || failed="$$failed $$locale"; \
	  later="-E _drill\$$ --no-tests=ignore"; \
	done; \
	if [ -n "$$failed" ]; then echo "Tests failed on a Windows in:$$failed"; exit 1; fi

# The drills at their full length, with their figures. `make test` runs a few rounds of each.
drills: configure
	cmake --build --preset windows
	VTDB_FULL_DRILLS=1 tools/with_wine.sh ctest --preset windows -j "$$(nproc)" --verbose \
	  --timeout 3600 -R '$(ONLY).*_drill$$'

bench: configure
	cmake --build --preset windows --target bench
	tools/with_wine.sh wine build/run/bench/bench.exe $(ONLY)

fuzz: fuzzer
	fuzz/run.sh '$(ONLY)' $(FUZZ_SECONDS) $(FUZZ_JOBS)

fuzz-replay: fuzzer
	fuzz/run.sh '$(ONLY)'

fuzzer:
	@tools/install_packages.sh
	@test -f build/fuzz/build.ninja || CXX=clang++ cmake -S fuzz -B build/fuzz -G Ninja
	cmake --build build/fuzz

lint: configure
	tools/lint.py

format:
	tools/lint.py --format

clean:
	rm -rf build

configure:
	@tools/install_packages.sh
	@tools/fetch_sqlite.sh
	@test -f build/build.ninja || cmake --preset windows
