"""Renders every generated file of a validated table, writes the changed ones and removes stale ones."""

import os

from . import cpp, emit_digests, emit_entities, emit_events, emit_indices, emit_lookups, emit_probes, emit_records


def render(schema):
    files = {}
    emit_records.render(schema, files)
    emit_lookups.render(schema, files)
    emit_entities.render(schema, files)
    emit_indices.render(schema, files)
    emit_probes.render(schema, files)
    emit_events.render(schema, files)
    emit_digests.render(schema, files)
    return files


def write(files, out):
    """Writes files whose content changed, so that unchanged outputs keep their time stamps, then
    removes this generator's files that the table no longer produces. Returns the removed paths."""
    for relative, content in sorted(files.items()):
        path = os.path.join(out, relative)
        try:
            with open(path, encoding="utf-8") as handle:
                if handle.read() == content:
                    continue
        except OSError:
            pass
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path + ".tmp", "w", encoding="utf-8") as handle:
            handle.write(content)
        os.replace(path + ".tmp", path)
    return remove_stale(files, out)


def written_here(path):
    """Whether the file is one of this generator's: every file it writes opens with the banner."""
    try:
        with open(path, encoding="utf-8") as handle:
            return handle.readline() == cpp.BANNER
    except (OSError, UnicodeDecodeError):
        return False


def remove_stale(files, out):
    """Deletes the generator's files under `out` that are not in `files` (a renamed or dropped row
    would otherwise leave a header that still compiles), and the folders that this leaves empty.
    Anything else in the folder is left alone. Returns the removed paths, relative to `out`."""
    keep = {os.path.normpath(os.path.join(out, relative)) for relative in files}
    removed = []
    emptied = set()
    for folder, _, names in os.walk(out, topdown=False):
        for name in names:
            path = os.path.normpath(os.path.join(folder, name))
            if path in keep or os.path.islink(path) or not written_here(path):
                continue
            os.remove(path)
            removed.append(os.path.relpath(path, out).replace(os.sep, "/"))
            emptied.add(os.path.normpath(folder))
        folder = os.path.normpath(folder)
        if folder in emptied and folder != os.path.normpath(out) and not os.listdir(folder):
            os.rmdir(folder)
            emptied.add(os.path.dirname(folder))
    return sorted(removed)
