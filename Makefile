# A thin front over the CMake presets. Everything that is made lands under build/.

# Narrows `make test` and `make bench` by name, as in `make test ONLY=database`.
ONLY ?=

.PHONY: build demo test bench lint format clean configure

build: configure
	cmake --build --preset windows --target product

# Starts from a fresh catalogue and a generated data folder each time.
demo: configure
	cmake --build --preset windows --target demo
	rm -rf build/demo/data build/demo/index2.mdb*
	cp build/bin/index2.mdb build/demo/
	tools/with_wine.sh sh -c 'cd build/demo && \
	  wine ../samples/make_sample_data.exe index2.mdb data && wine example.exe index2.mdb data'

test: configure
	cmake --build --preset windows
	tools/with_wine.sh ctest --preset windows -j "$$(nproc)" $(if $(ONLY),-R '$(ONLY)')

bench: configure
	cmake --build --preset windows --target bench
	tools/with_wine.sh wine build/run/bench/bench.exe $(ONLY)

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
