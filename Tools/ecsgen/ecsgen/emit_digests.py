"""Per-context digest tables: for each component index, the function that writes its record's fields.

The behaviour (hashing, walking a context) lives in Engine/Ecs/Digest.h; each
generated function only names the record's fields in declaration order.
Listener rows and rows without fields get no function: their presence alone
counts.
"""

from . import cpp, paths

SUPPORT_HEADER = "Sources/Core/Ecs/ComponentDigests.h"


def _class(ctx):
    return "%sComponentDigests" % ctx.name


def digests_header(ctx):
    body = (
        "// The digest writers of the %(name)s context's records, one entry per component index\n"
        "// (null for rows whose presence alone counts).\n"
        "class %(cls)s {\n"
        "public:\n"
        "    %(cls)s() = delete;\n"
        "    static const std::vector<ecs::ComponentDigestFn>& all();\n"
        "};\n"
    ) % {"name": ctx.name, "cls": _class(ctx)}
    return cpp.header(["Engine/Ecs/Digest.h", "<vector>"], body)


def _writer(c):
    return "Digest%s" % c.name


def digests_source(schema, ctx):
    includes = [
        paths.include(paths.per_context(ctx, "ComponentDigests")),
        paths.include(paths.per_context(ctx, "Components")),
        SUPPORT_HEADER,
    ]
    includes += [paths.include(paths.per_context(other, "Entity")) for other in schema.contexts]
    lines = ["namespace {", ""]
    written = []
    for c in ctx.components:
        if c.is_listener or not c.fields:
            continue
        written.append(c)
        lines.append("void %s(const ecs::IComponent& component, ecs::DigestWriter& writer) {" % _writer(c))
        lines.append("    const auto& record = static_cast<const %s&>(component);" % c.cpp_class)
        for f in c.fields:
            lines.append("    ecs::DigestField(writer, record.%s);" % f.name)
        lines += ["}", ""]
    lines += ["} // namespace", ""]
    entries = []
    by_index = {c.index: c for c in written}
    for c in ctx.components:
        entries.append("        %s," % (("&" + _writer(c)) if c.index in by_index else "nullptr"))
    lines += [
        "const std::vector<ecs::ComponentDigestFn>& %s::all() {" % _class(ctx),
        "    static const std::vector<ecs::ComponentDigestFn> digests{",
    ]
    lines += entries
    lines += ["    };", "    return digests;", "}"]
    return cpp.source(includes, "\n".join(lines) + "\n")


def render(schema, files):
    for ctx in schema.contexts:
        files[paths.per_context(ctx, "ComponentDigests")] = digests_header(ctx)
        files[paths.per_context(ctx, "ComponentDigests", "cpp")] = digests_source(schema, ctx)
