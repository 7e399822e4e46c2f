"""The entity indices: their registration on the root's contexts and the ContextsExtensions lookups."""

from . import cpp, paths


class _Key:
    """How one index keys: the framework key type, its hash, and how a field or argument becomes a key."""

    def __init__(self, schema, e):
        self.index = e
        if e.kind == "custom":
            self.cpp = e.key_type
            self.hash = None
            self.param = e.key_type
            self.to_key = "%s"
            return
        table = schema.type_table
        field = e.key
        form = table.form(field.type)
        stored = table.stored(field.type)
        self.param = table.parameter(field.type)
        self.hash = None
        if form == "shared":
            self.cpp = "const %s*" % table.entry(field.type.name)["cpp"]
            self.to_key = "%s.get()"
        elif form == "weak":
            self.cpp = "engine::ObjectHandle"
            self.to_key = 'Ostrel::RequireObjectKey(%%s.handle(), "%s")' % e.name
        elif form == "entity":
            self.cpp = stored
            self.to_key = "%s"
        else:
            self.cpp = stored
            self.to_key = "%s"


def alias(e):
    return "%s%sEntityIndex" % (e.context_name, e.name)


def _index_type(schema, e):
    if e.kind == "custom":
        return e.index_class
    key = _Key(schema, e)
    template = "ecs::PrimaryEntityIndex" if e.kind == "primary" else "ecs::EntityIndex"
    args = [e.context.entity, key.cpp] + ([key.hash] if key.hash else [])
    return "%s<%s>" % (template, ", ".join(args))


def _result(e):
    if e.kind == "multi":
        return "ecs::EntityView<%s>" % e.context.entity
    return "%s*" % e.context.entity


def header(schema):
    includes = ["Engine/Ecs/EntityIndex.h", "Sources/Core/Ecs/EntityIndexKeys.h"]
    for ctx in schema.contexts:
        includes.append(paths.include(paths.per_context(ctx, "Context")))
    for e in schema.entity_indices:
        if e.kind == "custom":
            includes.append(e.header)
    lines = ["class Contexts;", "", "// The framework type of each entity index."]
    for e in schema.entity_indices:
        if e.kind != "custom":
            lines.append("using %s = %s;" % (alias(e), _index_type(schema, e)))
    lines += [
        "",
        "// Registers the entity indices on the root's contexts, in the order of the table; the root does this once,",
        "// right after making its contexts.",
        "class EntityIndices {",
        "public:",
        "    EntityIndices() = delete;",
        "    static void Register(Contexts& contexts);",
        "};",
        "",
        "// Lookups over the entity indices; each takes the context first.",
        "class ContextsExtensions {",
        "public:",
        "    ContextsExtensions() = delete;",
    ]
    for e in schema.entity_indices:
        key = _Key(schema, e)
        lines.append(
            "    static %s %s(%s& context, %s %s);"
            % (_result(e), e.lookup, e.context.context_class, key.param, e.lookup_parameter)
        )
    lines.append("};")
    return cpp.header(includes, "\n".join(lines) + "\n")


def source(schema):
    includes = [
        "Sources/Generated/ContextsExtensions.h",
        "Sources/Core/Ecs/Contexts.h",
    ]
    for ctx in schema.contexts:
        includes.append(paths.include(paths.per_context(ctx, "Matcher")))
    lines = ["namespace {", ""]
    for e in schema.entity_indices:
        if e.kind == "custom":
            continue
        key = _Key(schema, e)
        c = e.component
        record = 'Ostrel::KeyRecord<%s>(component, "%s")' % (c.cpp_class, e.name)
        value = key.to_key % ("%s.%s" % (record, e.key_field))
        lines.append(
            "%s %sKey(const %s&, int, const ecs::IComponent* component) {\n    return %s;\n}\n"
            % (key.cpp, alias(e), e.context.entity, value)
        )
    lines += ["} // namespace", "", "void EntityIndices::Register(Contexts& contexts) {"]
    for e in schema.entity_indices:
        ctx = "contexts.%s()" % e.context.member
        if e.kind == "custom":
            lines.append("    %s.AddEntityIndex(std::make_unique<%s>(%s));" % (ctx, e.index_class, ctx))
            continue
        lines.append(
            "    %s.AddEntityIndex(std::make_unique<%s>(Contexts::%s, %s.GetGroup(%s::%s()), &%sKey));"
            % (ctx, alias(e), e.name, ctx, e.context.matcher, e.component_name, alias(e))
        )
    lines += ["}", ""]
    for e in schema.entity_indices:
        key = _Key(schema, e)
        index_type = e.index_class if e.kind == "custom" else alias(e)
        getter = "GetEntities" if e.kind == "multi" else (e.index_method if e.kind == "custom" else "GetEntity")
        lines.append(
            "%s ContextsExtensions::%s(%s& context, %s %s) {\n"
            "    return context.GetEntityIndexAs<%s>(Contexts::%s).%s(%s);\n"
            "}\n"
            % (
                _result(e), e.lookup, e.context.context_class, key.param, e.lookup_parameter,
                index_type, e.name, getter, key.to_key % e.lookup_parameter,
            )
        )
    return cpp.source(includes + ["<memory>"], "\n".join(lines) + "\n")


def render(schema, files):
    files["ContextsExtensions.h"] = header(schema)
    files["ContextsExtensions.cpp"] = source(schema)
