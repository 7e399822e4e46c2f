#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy and the folders' own files) over
# the hand-written C++ sources, with the compile database of a configured
# preset. Generated code in the build tree is not checked.
#
#   scripts/lint.sh [--preset NAME] [--jobs N] [--changed [REF]] [FILE...]
#
# Without FILE arguments every translation unit of the compile database that
# lies in the source tree is checked; headers are checked through the units
# that include them. --changed checks only what the work tree changes against
# its merge base with REF (default main): the changed sources, and the units
# that include a changed header (from the build's dependency records when the
# preset has been built, else from direct includes).
# Each finding is printed once as FILE:LINE:COL: [CHECK] MESSAGE. Exits 1 when
# clang-tidy reports anything, 2 on a usage or setup error.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

preset=default
jobs=8
changed=""
files=()
while [ "$#" -gt 0 ]; do
  case "$1" in
    --preset) preset="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --changed)
      changed=main
      if [ "$#" -gt 1 ] && [ "${2#-}" = "$2" ] && git rev-parse -q --verify "$2^{commit}" >/dev/null; then
        changed="$2"; shift
      fi
      shift ;;
    -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "lint: unknown option $1" >&2; exit 2 ;;
    *) files+=("$1"); shift ;;
  esac
done

# Log sources are spelled one way everywhere; clang-tidy sees the name but
# not the type, so this is checked by hand.
mapfile -t log_sources < <(git grep -n -E '(const|constexpr)[^;=(]*\b[A-Za-z_]*[Ll]og_?[Ss]ource[A-Za-z_]*\s*=' -- \
  '*.h' '*.hpp' '*.cpp' | grep -v -E ':\s*(static )?constexpr std::string_view kLogSource = "[^"]+";' || true)
if [ "${#log_sources[@]}" -gt 0 ]; then
  printf '%s\n' "${log_sources[@]}" | cut -d: -f1,2 |
    sed 's/$/: [log-source] declare as: static constexpr std::string_view kLogSource = "ClassName";/'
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
if [ -n "${changed}" ]; then
  if ! base="$(git merge-base HEAD "${changed}" 2>/dev/null)"; then
    echo "lint: --changed: no merge base of HEAD and ${changed}" >&2
    exit 2
  fi
  mapfile -t touched < <( { git diff --name-only --diff-filter=d "${base}" -- '*.h' '*.hpp' '*.cpp';
                            git ls-files --others --exclude-standard -- '*.h' '*.hpp' '*.cpp'; } | sort -u)
  if [ "${#touched[@]}" -eq 0 ]; then
    echo "lint: no C++ file changed against ${changed} (merge base ${base:0:10})"
    exit 0
  fi
  files+=("${touched[@]}")
fi
mapfile -t files < <(python3 - "${build}" "${root}" "${layers}" "${#files[@]}" "${files[@]}" <<'PY'
# Maps the requested files to the translation units to check: every unit of
# the source tree when none is asked for; a header to the units that use it.
import json, os, re, subprocess, sys
build, root, layers, count, *asked = sys.argv[1:]
inside = re.compile("^" + re.escape(root) + "/(" + layers + ")/")
entries = json.load(open(os.path.join(build, "compile_commands.json")))
units = sorted({e["file"] for e in entries if inside.match(e["file"])})
if int(count) == 0:
    print("\n".join(units))
    sys.exit()
wanted = {os.path.realpath(os.path.join(root, f)) for f in asked}
chosen = {u for u in units if u in wanted}
headers = {f for f in wanted if f not in set(units) and not f.endswith(".cpp")}
if headers:
    # ninja's dependency log knows every header a built unit read.
    by_object = {os.path.normpath(os.path.join(e["directory"], e["output"])): e["file"]
                 for e in entries if "output" in e and inside.match(e["file"])}
    found_deps = False
    try:
        deps = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True,
                              text=True, check=True).stdout
        current = None
        for line in deps.splitlines():
            if line and not line[0].isspace():
                current = by_object.get(os.path.normpath(os.path.join(build, line.split(":")[0])))
            elif current and line.strip():
                found_deps = True
                if os.path.realpath(os.path.join(build, line.strip())) in headers:
                    chosen.add(current)
    except (OSError, subprocess.CalledProcessError):
        pass
    if not found_deps:
        names = [os.path.relpath(h, root) for h in headers]
        for unit in units:
            text = open(unit, errors="replace").read()
            if any('"' + n + '"' in text or "/" + os.path.basename(n) + '"' in text for n in names):
                chosen.add(unit)
missing = sorted(f for f in wanted if f.endswith(".cpp") and f not in set(units))
for f in missing:
    print(f"lint: {os.path.relpath(f, root)} is not in {build}/compile_commands.json, skipped",
          file=sys.stderr)
print("\n".join(sorted(chosen)))
PY
)
mapfile -t files < <(printf '%s\n' "${files[@]}" | sed '/^$/d')
if [ "${#files[@]}" -eq 0 ]; then
  if [ -n "${changed}" ]; then
    echo "lint: the changed files are in no translation unit of ${build}"
    exit 0
  fi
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
  # A header included by many units is reported by each: show each finding
  # once, relative to the tree, with its check name first.
  python3 - "${root}" "${failed[@]}" <<'PY'
import re, sys
root, *logs = sys.argv[1:]
finding = re.compile(r"^(.+?):(\d+):(\d+): (?:error|warning): (.*?)(?: \[([\w.,-]+)\])?$")
seen, lines = set(), []
for log in logs:
    text = open(log, errors="replace").read().splitlines()
    matched = False
    for line in text:
        m = finding.match(line)
        if not m:
            continue
        matched = True
        path, row, col, message, checks = m.groups()
        path = path[len(root) + 1:] if path.startswith(root + "/") else path
        check = ",".join(c for c in (checks or "clang-tidy").split(",") if c != "-warnings-as-errors")
        key = (path, int(row), int(col), check, message)
        if key not in seen:
            seen.add(key)
            lines.append(key)
    if not matched:  # clang-tidy failed without a finding: show why
        print(f"{log}: clang-tidy failed:\n  " + "\n  ".join(text[-5:]))
for path, row, col, check, message in sorted(lines):
    print(f"{path}:{row}:{col}: [{check}] {message}")
PY
  echo "lint: clang-tidy reported findings in ${#failed[@]} of ${#files[@]} units ($(( $(date +%s) - start )) s);" \
       "full output in ${logs}/*.failed" >&2
  exit 1
fi
echo "lint: ${#files[@]} units clean ($(( $(date +%s) - start )) s)"
