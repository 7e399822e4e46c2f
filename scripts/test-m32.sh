#!/usr/bin/env bash
# Builds the entity-component-system library (Engine/Ecs) and its tests for
# 32-bit x86 (-m32) and runs them: the chunk layout must hold with 4-byte
# pointers too. GoogleTest is built for -m32 from the sources libgtest-dev
# ships; the rest of the project is not built here. Output goes to
# build/m32/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

out=build/m32
gtest_src=/usr/src/googletest
jobs=${JOBS:-4}
mkdir -p "$out/obj"

if [ ! -f "$out/googletest/lib/libgtest_main.a" ]; then
  echo "== m32: GoogleTest"
  cmake -S "$gtest_src" -B "$out/googletest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS=-m32 -DCMAKE_CXX_FLAGS=-m32 -DBUILD_GMOCK=OFF -DINSTALL_GTEST=OFF > "$out/googletest.log"
  cmake --build "$out/googletest" -j "$jobs" >> "$out/googletest.log"
fi

flags=(-m32 -std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Woverloaded-virtual -Werror -I. -isystem "$gtest_src/googletest/include")
sources=(Engine/Ecs/*.cpp Engine/Ecs/Internal/*.cpp Tests/Engine/Ecs/*.cpp)

echo "== m32: Engine/Ecs and its tests (${#sources[@]} files)"
printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} sh -c \
  'out="$0"; source="$1"; shift; g++ "$@" -c "$source" -o "$out/obj/$(echo "$source" | tr / _).o"' \
  "$out" {} "${flags[@]}"
objects=()
for source in "${sources[@]}"; do
  objects+=("$out/obj/$(echo "$source" | tr / _).o")
done
g++ -m32 -pthread -o "$out/ostrel_ecs_tests" "${objects[@]}" \
  "$out/googletest/lib/libgtest_main.a" "$out/googletest/lib/libgtest.a"
# The fifth byte of an ELF header is 1 for a 32-bit program.
if [ "$(od -An -tx1 -j4 -N1 "$out/ostrel_ecs_tests" | tr -d ' ')" != 01 ]; then
  echo "m32: $out/ostrel_ecs_tests is not a 32-bit program" >&2
  exit 1
fi
"$out/ostrel_ecs_tests" --gtest_brief=1
