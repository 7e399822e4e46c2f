#!/usr/bin/env python3
"""Fails when a source file includes across a forbidden layer edge.

Every library puts the repository root on its include path, so nothing in the
build stops `Engine/` from reaching into the game or the game from reaching
into an Engine module's internals or the libraries behind Engine. This reads
every #include of the layered folders and names each forbidden one as
`file:line: ... (edge: FROM -> TO)`.

The edges refused:
  Engine/                          -> Sources/, _OstrelCommon/, Input/, App/
  Sources/, _OstrelCommon/, Input/ -> App/
  game code (those four folders)   -> Engine/<Module>/Internal/...
  game code                        -> a library that an Engine module wraps
                                      (Bullet, SDL2, ICU, epoxy, OpenGL,
                                      Dear ImGui, stb)
GLM, fmt, nlohmann-json and the standard and system headers are allowed.
"""

from __future__ import annotations

import argparse
import os
import re
import sys
from dataclasses import dataclass
from pathlib import Path, PurePosixPath

GAME_LAYERS = ("Sources", "_OstrelCommon", "Input", "App")
LAYERS = ("Engine",) + GAME_LAYERS
SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx"}

# Libraries that sit behind an Engine module: game code goes through the module.
WRAPPED_LIBRARIES = (
    ("Bullet", re.compile(r"^(bullet|Bullet\w*|LinearMath)/|^bt[A-Z]\w*\.h$")),
    ("SDL2", re.compile(r"^SDL2/|^SDL(_\w+)?\.h$")),
    ("ICU", re.compile(r"^unicode/")),
    ("epoxy", re.compile(r"^epoxy/")),
    ("OpenGL", re.compile(r"^(GL|GLES\d*|KHR)/")),
    ("imgui", re.compile(r"^imgui(_\w+)?\.h$|^(imgui|backends)/")),
    ("stb", re.compile(r"^stb(_\w+)?\.h$|^stb/")),
)

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


@dataclass(frozen=True)
class Violation:
    path: str  # relative to the checked root, with forward slashes
    line: int
    included: str
    edge: str

    def __str__(self) -> str:
        return f"{self.path}:{self.line}: forbidden include \"{self.included}\" (edge: {self.edge})"


def include_lines(text: str):
    """Yields (line number, delimiter, path) of each #include outside block comments."""
    in_comment = False
    for number, line in enumerate(text.splitlines(), start=1):
        visible = []
        rest = line
        while rest:
            if in_comment:
                end = rest.find("*/")
                if end < 0:
                    rest = ""
                else:
                    rest = rest[end + 2:]
                    in_comment = False
                continue
            start = rest.find("/*")
            line_comment = rest.find("//")
            if line_comment >= 0 and (start < 0 or line_comment < start):
                visible.append(rest[:line_comment])
                break
            if start < 0:
                visible.append(rest)
                break
            visible.append(rest[:start])
            rest = rest[start + 2:]
            in_comment = True
        match = INCLUDE.match("".join(visible))
        if match:
            yield number, match.group(1), match.group(2).strip()


def resolve(including: PurePosixPath, delimiter: str, included: str, root: Path) -> str | None:
    """The repository path an include names, or None for a header from outside."""
    if delimiter == '"':
        beside = PurePosixPath(os.path.normpath(str(including.parent / included)))
        if not str(beside).startswith("..") and (root / beside).is_file():
            return str(beside)
    path = PurePosixPath(os.path.normpath(included))
    if path.parts and path.parts[0] in LAYERS:
        return str(path)
    return None


def edge_of(source: PurePosixPath, target: str | None, included: str) -> str | None:
    """The forbidden edge that this include crosses, or None when it is allowed."""
    layer = source.parts[0]
    if target is not None:
        parts = PurePosixPath(target).parts
        to_layer = parts[0]
        if layer == "Engine" and to_layer in GAME_LAYERS:
            return f"Engine -> {to_layer}"
        if layer in GAME_LAYERS and layer != "App" and to_layer == "App":
            return f"{layer} -> App"
        if layer in GAME_LAYERS and to_layer == "Engine" and "Internal" in parts[2:-1]:
            module = "/".join(parts[: parts.index("Internal", 2) + 1])
            return f"{layer} -> {module}"
        return None
    if layer in GAME_LAYERS:
        for library, pattern in WRAPPED_LIBRARIES:
            if pattern.search(included):
                return f"{layer} -> {library}"
    return None


def check_file(path: Path, logical: PurePosixPath, root: Path) -> list[Violation]:
    try:
        text = path.read_text(encoding="utf-8", errors="replace")
    except OSError as error:
        raise SystemExit(f"check_layering: cannot read {path}: {error.strerror}") from error
    found = []
    for number, delimiter, included in include_lines(text):
        edge = edge_of(logical, resolve(logical, delimiter, included, root), included)
        if edge:
            found.append(Violation(str(logical), number, included, edge))
    return found


def source_files(folder: Path):
    for directory, subfolders, files in os.walk(folder):
        subfolders.sort()
        for name in sorted(files):
            if Path(name).suffix in SOURCE_SUFFIXES:
                yield Path(directory) / name


def check_tree(root: Path, generated: Path | None = None) -> tuple[list[Violation], int]:
    """Checks the layered folders under root (and generated game code, which is
    read as if it stood at Sources/Generated). Returns violations and file count."""
    violations: list[Violation] = []
    count = 0
    folders = [(root / layer, PurePosixPath(layer)) for layer in LAYERS]
    if generated is not None:
        folders.append((generated, PurePosixPath("Sources/Generated")))
    for folder, logical_base in folders:
        if not folder.is_dir():
            continue
        for path in source_files(folder):
            logical = logical_base / PurePosixPath(path.relative_to(folder).as_posix())
            violations.extend(check_file(path, logical, root))
            count += 1
    return violations, count


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parents[2],
                        help="repository root (default: the one holding this script)")
    parser.add_argument("--generated", type=Path,
                        help="folder of generated game code, checked as Sources/Generated")
    args = parser.parse_args(argv)
    root = args.root.resolve()
    if not (root / "Engine").is_dir():
        print(f"check_layering: {root} has no Engine/ folder", file=sys.stderr)
        return 2
    if args.generated is not None and not args.generated.is_dir():
        print(f"check_layering: generated folder {args.generated} does not exist", file=sys.stderr)
        return 2
    violations, count = check_tree(root, args.generated)
    for violation in violations:
        print(violation)
    if violations:
        print(f"check_layering: {len(violations)} forbidden include(s) in {count} files", file=sys.stderr)
        return 1
    print(f"check_layering: {count} files, no forbidden include")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
