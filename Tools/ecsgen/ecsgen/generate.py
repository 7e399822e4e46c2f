"""Renders every generated file of a validated table and writes the changed ones."""

import os

from . import emit_digests, emit_entities, emit_events, emit_indices, emit_lookups, emit_probes, emit_records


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
    """Writes files whose content changed, so that unchanged outputs keep their time stamps."""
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
