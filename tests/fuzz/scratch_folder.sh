# Sourced by the scripts that run the fuzz targets: a new folder, $scratch,
# removed when the script ends, however the target ended; it becomes $TMPDIR,
# where the targets make their drives. Memory-backed where the machine has
# such a folder: every input is written to a file, and on a disk each rewrite
# costs milliseconds.
memory=/dev/shm
if [ -d "$memory" ] && [ -w "$memory" ]; then
    scratch=$(mktemp -d "$memory/crumbsweep-fuzz-run-XXXXXX")
else
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/crumbsweep-fuzz-run-XXXXXX")
fi
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
