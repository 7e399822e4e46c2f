#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy and the folders' own files) over
# every hand-written C++ source of the tree, with the compile database of a
# configured preset. Generated code in the build tree is not checked.
#
#   scripts/lint.sh [--preset NAME] [--jobs N] [FILE...]
#
# Without FILE arguments every translation unit of the compile database that
# lies in the source tree is checked; headers are checked through the units
# that include them. Exits non-zero when clang-tidy reports anything.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

preset=default
jobs=8
files=()
while [ "$#" -gt 0 ]; do
  case "$1" in
    --preset) preset="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "lint: unknown option $1" >&2; exit 2 ;;
    *) files+=("$1"); shift ;;
  esac
done

# Log sources are spelled one way everywhere; clang-tidy sees the name but
# not the type, so this is checked by hand.
mapfile -t log_sources < <(git grep -n -E '(const|constexpr)[^;=(]*\b[A-Za-z_]*[Ll]og_?[Ss]ource[A-Za-z_]*\s*=' -- \
  '*.h' '*.hpp' '*.cpp' | grep -v -E ':\s*(static )?constexpr std::string_view kLogSource = "[^"]+";' || true)
if [ "${#log_sources[@]}" -gt 0 ]; then
  printf '%s\n' "${log_sources[@]}"
  echo 'lint: declare a log source as: static constexpr std::string_view kLogSource = "ClassName";' >&2
  exit 1
fi

scripts/install-deps.sh
tidy=clang-tidy-14
build="build/${preset}"
if [ ! -f "${build}/compile_commands.json" ]; then
  cmake --preset "${preset}" >/dev/null
fi
# Sources include the generated entity API, so it has to exist first.
cmake --build "${build}" --target ostrel_generated_entity_api >/dev/null

layers='Engine|Sources|_OstrelCommon|Input|App|Tests|Benchmarks|Tools'
if [ "${#files[@]}" -eq 0 ]; then
  mapfile -t files < <(python3 - "${build}/compile_commands.json" "${root}" "${layers}" <<'PY'
import json, re, sys
database, root, layers = sys.argv[1:4]
inside = re.compile("^" + re.escape(root) + "/(" + layers + ")/")
seen = sorted({entry["file"] for entry in json.load(open(database)) if inside.match(entry["file"])})
print("\n".join(seen))
PY
  )
fi
if [ "${#files[@]}" -eq 0 ]; then
  echo "lint: no source file found in ${build}/compile_commands.json" >&2
  exit 2
fi

logs="${build}/lint"
rm -rf "${logs}"
mkdir -p "${logs}"
export tidy build logs
header_filter="^$(printf '%s' "${root}" | sed 's/[.[\*^$]/\\&/g')/(${layers})/"
export header_filter
start=$(date +%s)
printf '%s\n' "${files[@]}" | xargs -P "${jobs}" -I{} bash -c '
  file="$1"
  log="${logs}/$(printf "%s" "$file" | tr "/" "_").log"
  if ! "${tidy}" -p "${build}" --quiet --header-filter="${header_filter}" "$file" >"$log" 2>&1; then
    mv "$log" "$log.failed"
  fi' _ {}

failed=("${logs}"/*.failed)
if [ -e "${failed[0]}" ]; then
  # A header included by many units is reported by each: show each finding once.
  cat "${failed[@]}" | grep -E '(^|: )(error|warning): ' | sort -u
  echo "lint: clang-tidy reported findings in ${#failed[@]} of ${#files[@]} units ($(( $(date +%s) - start )) s);" \
       "full output in ${logs}/*.failed" >&2
  exit 1
fi
echo "lint: ${#files[@]} units clean ($(( $(date +%s) - start )) s)"
