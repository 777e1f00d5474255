#!/usr/bin/env bash
# The ThreadSanitizer stage: the module, the host simulator and the tests of Renders on several
# threads at once, built with clang and ThreadSanitizer into build-tsan/, then those tests run
# there. Only the targets these tests need are built, which keeps the stage short.
#
#   tools/sanitizers/thread_test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
here=$PWD/tools/sanitizers
start=$SECONDS
trap 'echo "thread sanitizer stage: $(( (SECONDS - start) / 60 )) min $(( (SECONDS - start) % 60 )) s"' EXIT

# The build runs the test programs too (to list their tests), so the options apply from here on.
# A report fails the test it comes from; tsan.supp names only third-party code.
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$here/tsan.supp"
export TSAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DOSTRA_THREAD_SANITIZE=ON -DOSTRA_HOST_SDK_DIR="${OSTRA_HOST_SDK_DIR:-}" >/dev/null
cmake --build build-tsan -j2 --target concurrency_tests hostsim_tests
# The module rendering side by side, and the host simulator's own tests of its threads.
ctest --test-dir build-tsan --output-on-failure -j2 \
  -R '^(MultiFrameRenderTest\.|Cases/ConcurrentRenders\.|HostThreads?\.)'
