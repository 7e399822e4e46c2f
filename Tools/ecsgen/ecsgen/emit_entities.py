"""Entity, context and matcher classes of each context, and the entity-index lookups."""

from . import cpp, emit_records, paths


def _params(schema, c):
    return ", ".join("%s %s" % (schema.type_table.parameter(f.type), f.parameter) for f in c.fields)


def _args(c):
    return ", ".join(f.parameter for f in c.fields)


def _shared_rows(ctx):
    return [c for c in ctx.components if c.shared_elsewhere and not c.is_listener]


def _interface(c):
    return "I%sEntity" % c.name


# Entity ----------------------------------------------------------------------


def entity_header(schema, ctx):
    table = schema.type_table
    lookup = ctx.lookup
    shared = _shared_rows(ctx)
    includes = [
        "Engine/Ecs/Entity.h",
        paths.include(paths.per_context(ctx, "ComponentsLookup")),
        paths.include(paths.per_context(ctx, "Components")),
    ]
    includes += [paths.include(paths.shared_interface(c.name)) for c in shared]
    includes += ctx.raw.get("entityClassBodyHookHeaders", [])
    forward = [c.listener_interface for c in ctx.components if c.is_listener]
    bases = ["public ecs::Entity"] + ["public %s" % _interface(c) for c in shared]
    lines = [
        "// The entity class of the %s context: the framework's entity plus one accessor family per component." % ctx.name,
        "class %s final : %s {" % (ctx.entity, ", ".join(bases)),
        "public:",
        "    %s() = default;" % ctx.entity,
        "",
        "    // One shared record per flag, made once in index order; a flag write uses it when the pool is empty.",
    ]
    flags = [c for c in ctx.components if c.is_flag]
    lines += ["    static %s %s;" % (c.cpp_class, c.shared_flag) for c in flags]
    for c in ctx.components:
        over = " override" if c in shared else ""
        idx = "%s::%s" % (lookup, c.name)
        lines.append("")
        lines.append("    // %s" % c.name)
        if c.is_flag:
            lines.append("    bool %s() const noexcept%s { return HasAt<%s, %s>(); }" % (c.flag_property, over, ctx.entity, idx))
            lines.append(
                "    void %s(bool value)%s { SetFlag(%s, %s, value); }" % (c.flag_property, over, idx, c.shared_flag)
            )
            continue
        params = _params(schema, c)
        lines.append(
            "    %s& %s() const%s { return GetAt<%s, %s, %s>(); }" % (c.cpp_class, c.getter, over, ctx.entity, idx, c.cpp_class)
        )
        lines.append("    bool has%s() const noexcept%s { return HasAt<%s, %s>(); }" % (c.name, over, ctx.entity, idx))
        lines.append("    void Add%s(%s)%s;" % (c.name, params, over))
        lines.append("    void Replace%s(%s)%s;" % (c.name, params, over))
        lines.append("    void Remove%s()%s { RemoveComponent(%s); }" % (c.name, over, idx))
        if c.is_listener:
            lines.append("    void Add%s(%s* value);" % (c.name, c.listener_interface))
            lines.append(
                "    void Remove%s(%s* value, bool removeComponentWhenEmpty = true);" % (c.name, c.listener_interface)
            )
    hook = ctx.raw.get("entityClassBodyHook")
    if hook:
        lines += ["", "    // Members written by hand:", '#include "%s"' % hook]
    lines.append("};")
    return cpp.header(includes, "\n".join(lines) + "\n", forward)


def entity_source(schema, ctx):
    lookup = ctx.lookup
    includes = [paths.include(paths.per_context(ctx, "Entity")), "Engine/EcsEvents/ListenerRecord.h"]
    includes += [paths.include(paths.listener_interface(c)) for c in ctx.components if c.is_listener]
    lines = []
    for c in ctx.components:
        if c.is_flag:
            lines.append("%s %s::%s;" % (c.cpp_class, ctx.entity, c.shared_flag))
    for c in ctx.components:
        if c.is_flag:
            continue
        idx = "%s::%s" % (lookup, c.name)
        params = _params(schema, c)
        fill = "".join("    component->%s = %s;\n" % (f.name, f.parameter) for f in c.fields)
        for verb, call in (("Add", "AddComponent"), ("Replace", "ReplaceComponent")):
            lines.append("")
            lines.append(
                "void %s::%s%s(%s) {\n"
                "    auto* component = CreateComponent<%s>(%s);\n"
                "%s"
                "    %s(%s, component);\n"
                "}" % (ctx.entity, verb, c.name, params, c.cpp_class, idx, fill, call, idx)
            )
        if c.is_listener:
            lines.append("")
            lines.append(
                "void %(e)s::Add%(n)s(%(i)s* value) {\n"
                "    ecs::AddListener<%(r)s>(*this, %(idx)s, value);\n"
                "}\n\n"
                "void %(e)s::Remove%(n)s(%(i)s* value, bool removeComponentWhenEmpty) {\n"
                "    ecs::RemoveListener<%(r)s>(*this, %(idx)s, value, removeComponentWhenEmpty);\n"
                "}" % {"e": ctx.entity, "n": c.name, "i": c.listener_interface, "r": c.cpp_class, "idx": idx}
            )
    return cpp.source(includes, "\n".join(lines) + "\n")


# Matcher ---------------------------------------------------------------------


def matcher_header(ctx):
    e = ctx.entity
    includes = [
        "Engine/Ecs/Matcher.h",
        "Sources/Core/Ecs/MatcherCache.h",
        paths.include(paths.per_context(ctx, "ComponentsLookup")),
    ]
    lines = [
        "// One cached matcher per component of the %s context, made on first read and kept for the process." % ctx.name,
        "class %s {" % ctx.matcher,
        "public:",
        "    using MatcherType = ecs::Matcher<%s>;" % e,
        "    using MatcherRef = MatcherType::MatcherRef;",
        "",
        "    %s() = delete;" % ctx.matcher,
        "",
    ]
    for c in ctx.components:
        lines.append(
            "    static const MatcherType& %s() { return Ostrel::CachedMatcher<%s, %s>(%s::%s); }"
            % (c.name, e, ctx.lookup, ctx.lookup, c.name)
        )
    lines += [
        "",
        "    // New matchers on every call, never cached.",
        "    static ecs::AllOfMatcher<%s> AllOf(std::span<const int> indices) { return MatcherType::AllOf(indices); }" % e,
        "    static ecs::AllOfMatcher<%s> AllOf(std::initializer_list<int> indices) { return MatcherType::AllOf(indices); }" % e,
        "    static ecs::AllOfMatcher<%s> AllOf(std::initializer_list<MatcherRef> matchers) { return MatcherType::AllOf(matchers); }" % e,
        "    static ecs::AnyOfMatcher<%s> AnyOf(std::span<const int> indices) { return MatcherType::AnyOf(indices); }" % e,
        "    static ecs::AnyOfMatcher<%s> AnyOf(std::initializer_list<int> indices) { return MatcherType::AnyOf(indices); }" % e,
        "    static ecs::AnyOfMatcher<%s> AnyOf(std::initializer_list<MatcherRef> matchers) { return MatcherType::AnyOf(matchers); }" % e,
        "};",
    ]
    forward = [e]
    return cpp.header(includes + ["<initializer_list>", "<span>"], "\n".join(lines) + "\n", forward)


# Context ---------------------------------------------------------------------


def context_header(schema, ctx):
    e = ctx.entity
    includes = ["Engine/Ecs/Context.h", paths.include(paths.per_context(ctx, "Entity"))]
    lines = [
        "// The %s context; the members beyond the framework's are those of its unique components." % ctx.name,
        "class %s final : public ecs::Context<%s> {" % (ctx.context_class, e),
        "public:",
        "    %s();" % ctx.context_class,
    ]
    for c in ctx.components:
        if not c.unique:
            continue
        lines.append("")
        lines.append("    // %s" % c.name)
        lines.append("    %s* %sEntity();" % (e, c.getter))
        if c.is_flag:
            lines.append("    bool %s();" % c.flag_property)
            lines.append("    void %s(bool value);" % c.flag_property)
            continue
        params = _params(schema, c)
        lines.append("    %s& %s();" % (c.cpp_class, c.getter))
        lines.append("    bool has%s();" % c.name)
        lines.append("    %s* Set%s(%s);" % (e, c.name, params))
        lines.append("    void Replace%s(%s);" % (c.name, params))
        lines.append("    void Remove%s();" % c.name)
    lines.append("};")
    return cpp.header(includes, "\n".join(lines) + "\n")


def context_source(schema, ctx):
    e = ctx.entity
    k = ctx.context_class
    includes = [
        paths.include(paths.per_context(ctx, "Context")),
        paths.include(paths.per_context(ctx, "Matcher")),
        paths.include(paths.per_context(ctx, "ComponentsLookup")),
        "Sources/Core/Ecs/UniqueComponents.h",
    ]
    lines = [
        "%s::%s()\n"
        "    : Context(%s::TotalComponents, 0,\n"
        '              ecs::ContextInfo{"%s", %s::componentNames(), %s::componentTypes()}) {}'
        % (k, k, ctx.lookup, ctx.name, ctx.lookup, ctx.lookup)
    ]
    for c in ctx.components:
        if not c.unique:
            continue
        holder = "%sEntity" % c.getter
        lines.append("")
        lines.append(
            "%s* %s::%s() { return GetGroup(%s::%s()).GetSingleEntity(); }" % (e, k, holder, ctx.matcher, c.name)
        )
        if c.is_flag:
            lines.append("")
            lines.append("bool %s::%s() { return %s() != nullptr; }" % (k, c.flag_property, holder))
            lines.append("")
            lines.append(
                "void %(k)s::%(p)s(bool value) {\n"
                "    %(e)s* holder = %(h)s();\n"
                "    if (value == (holder != nullptr)) {\n"
                "        return;\n"
                "    }\n"
                "    if (value) {\n"
                "        CreateEntity()->%(p)s(true);\n"
                "    } else {\n"
                "        holder->Destroy();\n"
                "    }\n"
                "}" % {"k": k, "p": c.flag_property, "e": e, "h": holder}
            )
            continue
        params = _params(schema, c)
        args = _args(c)
        values = {
            "k": k, "e": e, "n": c.name, "g": c.getter, "h": holder, "p": params, "a": args,
            "cls": c.record_class,
        }
        lines.append("")
        lines.append(
            "%(cpp)s& %(k)s::%(g)s() { return Ostrel::RequireUniqueHolder(%(h)s(), *this, \"%(n)s\").%(g)s(); }"
            % dict(values, cpp=c.cpp_class)
        )
        lines.append("")
        lines.append("bool %(k)s::has%(n)s() { return %(h)s() != nullptr; }" % values)
        lines.append("")
        lines.append(
            "%(e)s* %(k)s::Set%(n)s(%(p)s) {\n"
            "    if (%(h)s() != nullptr) {\n"
            '        Ostrel::ThrowUniqueAlreadySet(*this, "%(n)s", "%(cls)s", "%(h)s");\n'
            "    }\n"
            "    %(e)s* entity = CreateEntity();\n"
            "    entity->Add%(n)s(%(a)s);\n"
            "    return entity;\n"
            "}" % values
        )
        lines.append("")
        lines.append(
            "void %(k)s::Replace%(n)s(%(p)s) {\n"
            "    if (%(e)s* holder = %(h)s()) {\n"
            "        holder->Replace%(n)s(%(a)s);\n"
            "    } else {\n"
            "        Set%(n)s(%(a)s);\n"
            "    }\n"
            "}" % values
        )
        lines.append("")
        lines.append(
            'void %(k)s::Remove%(n)s() { Ostrel::RequireUniqueHolder(%(h)s(), *this, "%(n)s").Destroy(); }' % values
        )
    return cpp.source(includes, "\n".join(lines) + "\n")


def render(schema, files):
    for ctx in schema.contexts:
        files[paths.per_context(ctx, "Entity")] = entity_header(schema, ctx)
        files[paths.per_context(ctx, "Entity", "cpp")] = entity_source(schema, ctx)
        files[paths.per_context(ctx, "Matcher")] = matcher_header(ctx)
        files[paths.per_context(ctx, "Context")] = context_header(schema, ctx)
        files[paths.per_context(ctx, "Context", "cpp")] = context_source(schema, ctx)
