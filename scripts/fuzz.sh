#!/usr/bin/env bash
# Builds one libFuzzer target with clang (the "fuzz" preset) and runs it:
#   bash scripts/fuzz.sh prefab|scene|input_script|recipe [libFuzzer options...]
# The run starts from the target's seed corpus; inputs it finds go to
# build/fuzz/corpus/NAME, a crash to build/fuzz/crash-* (add the input to the
# seed corpus once fixed, so the replay test keeps it fixed). Without options
# it stops after 1,000,000 runs.
set -euo pipefail
cd "$(dirname "$0")/.."
name="${1:?usage: scripts/fuzz.sh prefab|scene|input_script|recipe [libFuzzer options...]}"
shift
case "$name" in
  prefab|scene) seeds="tests/engine/assets/$name-fuzz-corpus" ;;
  input_script) seeds="tests/app/fuzz-corpus" ;;
  recipe) seeds="tests/tools/synth/fuzz-corpus" ;;
  *) echo "fuzz: no target '$name'" >&2; exit 2 ;;
esac
bash scripts/bootstrap.sh
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target "fuzz_$name"
mkdir -p "build/fuzz/corpus/$name"
exe="$(find build/fuzz -name "fuzz_$name" -type f -perm -u+x | head -n 1)"
if [ $# -eq 0 ]; then set -- -runs=1000000; fi
exec "$exe" -artifact_prefix=build/fuzz/ -print_final_stats=1 "$@" "build/fuzz/corpus/$name" "$seeds"
