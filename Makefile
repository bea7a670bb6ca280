# Thin wrapper over the scripts and CMake; the scripts set up the machine.
.PHONY: all run test bench package format clean

all:
	bash scripts/build.sh

run:
	bash scripts/start.sh

test:
	bash scripts/test.sh

bench:
	bash scripts/bench.sh

package:
	bash scripts/package.sh

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
