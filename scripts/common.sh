# Shared by the scripts: installs what is missing, configures and builds the
# two build trees (build/ plain, build-san/ checking), runs the fuzz targets
# and times the stages of a test run. Sourced, not run.

TESSARN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
TESSARN_PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
                  liballegro4-dev libshp-dev nlohmann-json3-dev xvfb xauth xdotool
                  imagemagick ccache clang-14 libclang-rt-14-dev lld libx11-dev libpng-dev)

# Installs the Debian packages that are not installed yet.
install_missing() {
  local missing=()
  for p in "${TESSARN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
  fi
}

# configure_tree DIR [cmake options...]: configures DIR (with ccache when it
# is installed).
configure_tree() {
  local dir=$1; shift
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -S "$TESSARN_ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
}

# build_tree DIR [cmake options...]: configures and builds all of DIR.
build_tree() {
  local dir=$1; shift
  configure_tree "$dir" "$@" || return
  cmake --build "$dir" -j "$(nproc)"
}

# The log of a test run's stages, which scripts/test writes and scripts/ci-time
# reads: a line each, "stage<TAB>wall seconds<TAB>CPU seconds<TAB>exit status"
# (the CPU seconds of every process the stage ran, robust to a loaded machine).
# Beside it the test sets' ctest output, ctest-<tree>.log.
TESSARN_TIMES_DIR="$TESSARN_ROOT/build/times"

# stage NAME COMMAND...: runs COMMAND and logs its times under NAME; returns
# COMMAND's status.
stage() {
  local name=$1; shift
  mkdir -p "$TESSARN_TIMES_DIR"
  local start cpu status=0
  start=$(date +%s.%N)
  times >"$TESSARN_TIMES_DIR/cpu"      # in this shell: its finished children's CPU
  cpu=$(children_cpu)
  "$@" || status=$?
  times >"$TESSARN_TIMES_DIR/cpu"
  awk -v name="$name" -v s="$start" -v e="$(date +%s.%N)" -v c0="$cpu" -v c1="$(children_cpu)" -v st="$status" \
    'BEGIN { printf "%s\t%.1f\t%.1f\t%s\n", name, e - s, c1 - c0, st }' >>"$TESSARN_TIMES_DIR/stages.log"
  return $status
}

# The children's user and system seconds from the file `times` wrote.
children_cpu() {
  awk 'NR == 2 { for (i = 1; i <= 2; ++i) { split($i, t, /[ms]/); total += t[1] * 60 + t[2] } }
       END { printf "%.1f", total }' "$TESSARN_TIMES_DIR/cpu"
}

# The plain tree, build/: g++, optimised with debug information; the program,
# the data tools and the sample data set, the tests and the benchmarks.
TESSARN_PLAIN_DIR="$TESSARN_ROOT/build"
configure_plain() {
  configure_tree "$TESSARN_PLAIN_DIR"
}

# The checking tree, build-san/: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, unoptimised with line tables (enough for the
# sanitizers' stack traces), holding both the test programs and the libFuzzer
# targets of fuzz/ (the libraries instrumented for both). The compilers are
# named because a tree first configured with g++ must change to clang.
TESSARN_SAN_DIR="$TESSARN_ROOT/build-san"
TESSARN_FUZZ_DIR="$TESSARN_SAN_DIR"
configure_san() {
  configure_tree "$TESSARN_SAN_DIR" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -gline-tables-only" \
    "-DCMAKE_C_FLAGS_DEBUG=-O0 -gline-tables-only" -DTESSARN_FUZZ=ON -DTESSARN_BENCH=OFF
}

# The fuzz targets and their seed corpora alone, in the checking tree.
fuzz_build() {
  configure_san || return
  cmake --build "$TESSARN_FUZZ_DIR" -j "$(nproc)" --target fuzz_seeds
}

# The fuzz targets' names.
fuzz_targets() {
  local source
  for source in "$TESSARN_ROOT"/fuzz/*.cpp; do
    source=$(basename "$source" .cpp)
    [ "$source" != FuzzTarget ] && echo "$source"
  done
}

# fuzz_run TARGET SECONDS: one run from the seeds and the regression inputs;
# its log in build-san/fuzz/logs/TARGET.log; non-zero on any finding.
fuzz_run() {
  local target=$1 seconds=$2 out="$TESSARN_FUZZ_DIR/fuzz"
  local program="$out/fuzz_$target"
  if [ ! -x "$program" ]; then
    echo "No fuzz target $target" >&2
    return 2
  fi
  mkdir -p "$out/corpus/$target" "$out/artifacts/$target" "$out/logs"
  local inputs=("$out/seeds/$target")
  [ -d "$TESSARN_ROOT/fuzz/corpus/$target" ] && inputs+=("$TESSARN_ROOT/fuzz/corpus/$target")
  local status=0
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/artifacts/$target/" "$out/corpus/$target" "${inputs[@]}" \
      >"$out/logs/$target.log" 2>&1 || status=$?
  local stats
  stats=$(grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$out/logs/$target.log" | tail -2 | tr '\n' ' ')
  if [ $status -ne 0 ]; then
    echo "FUZZ $target: FAILED (exit $status), reproducer in $out/artifacts/$target/, log $out/logs/$target.log"
    grep -E "ERROR: |SUMMARY: |runtime error" "$out/logs/$target.log" | head -5
    return 1
  fi
  echo "FUZZ $target: clean for ${seconds}s: $stats"
}
