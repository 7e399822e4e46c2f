"""The component lookups and the context markers."""

from . import cpp, paths


def lookup_header(ctx):
    lines = [
        "// The fixed component indices of the %s context, with names and record types in index order." % ctx.name,
        "class %s {" % ctx.lookup,
        "public:",
        "    %s() = delete;" % ctx.lookup,
        "",
    ]
    lines += ["    static constexpr int %s = %d;" % (c.name, c.index) for c in ctx.components]
    lines += [
        "",
        "    static constexpr int TotalComponents = %d;" % len(ctx.components),
        "",
        "    // Made on first use and never changed; contexts and matchers share these very vectors.",
        "    static const std::vector<std::string>& componentNames();",
        "    static const std::vector<std::type_index>& componentTypes();",
        "};",
    ]
    return cpp.header(["<string>", "<typeindex>", "<vector>"], "\n".join(lines) + "\n")


def lookup_source(ctx):
    includes = [paths.include(paths.per_context(ctx, "ComponentsLookup")), paths.include(paths.per_context(ctx, "Components"))]
    names = ",\n".join('        "%s"' % c.name for c in ctx.components)
    types = ",\n".join("        typeid(%s)" % c.cpp_class for c in ctx.components)
    body = (
        "const std::vector<std::string>& %(lookup)s::componentNames() {\n"
        "    static const std::vector<std::string> names{\n%(names)s,\n    };\n"
        "    return names;\n"
        "}\n\n"
        "const std::vector<std::type_index>& %(lookup)s::componentTypes() {\n"
        "    componentNames();\n"
        "    static const std::vector<std::type_index> types{\n%(types)s,\n    };\n"
        "    return types;\n"
        "}\n"
    ) % {"lookup": ctx.lookup, "names": names, "types": types}
    return cpp.source(includes, body)


def components_header(ctx):
    """Every record of the context, for code that handles them all."""
    return cpp.header([paths.include(paths.record(c)) for c in ctx.components], "")


def attribute_header(ctx):
    body = (
        "// Marks a record class as living in the %(name)s context; no effect at run time.\n"
        "class %(attr)s : public ContextAttribute {\n"
        "public:\n"
        '    %(attr)s() : ContextAttribute("%(name)s") {}\n'
        "};\n"
    ) % {"name": ctx.name, "attr": ctx.attribute}
    return cpp.header(["Sources/Core/Ecs/ContextAttribute.h"], body)


def render(schema, files):
    for ctx in schema.contexts:
        files[paths.per_context(ctx, "ComponentsLookup")] = lookup_header(ctx)
        files[paths.per_context(ctx, "ComponentsLookup", "cpp")] = lookup_source(ctx)
        files[paths.per_context(ctx, "Components")] = components_header(ctx)
        files[paths.per_context(ctx, "Attribute")] = attribute_header(ctx)
