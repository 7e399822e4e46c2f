"""Event systems, event features, cleanup systems and cleanup features of each context.

The behaviour lives in the templates of Engine/EcsEvents; what is written here
is one thin named class per event or cleanup row and one feature per context.
Event systems run component by component in table order, and the events of one
component in the order the component lists them; cleanup systems run in the
order their rows give.
"""

from . import cpp, paths

TARGETS = {"any": "ecs::EventTarget::Any", "self": "ecs::EventTarget::Self"}
TYPES = {"added": "ecs::EventType::Added", "removed": "ecs::EventType::Removed"}
CLEANUP_BASES = {"destroyEntity": "DestroyEntityCleanupSystem", "removeComponent": "RemoveComponentCleanupSystem"}


def event_rows(ctx):
    """(watched component, event, listener row) in delivery order."""
    return [(c, e, ctx.component(e.listener)) for c in ctx.components for e in c.events]


def cleanup_rows(ctx):
    return sorted((c for c in ctx.components if c.cleanup), key=lambda c: c.cleanup.get("order", 0))


def event_name(listener_row):
    return listener_row.name[: -len("Listener")]


def event_system(listener_row):
    return event_name(listener_row) + "EventSystem"


def event_feature(ctx):
    return ctx.name + "EventSystems"


def cleanup_feature(ctx):
    return ctx.name + "CleanupSystems"


def _feature_declaration(name, comment):
    return [
        "// %s" % comment,
        "class %s final : public Feature {" % name,
        "public:",
        "    explicit %s(Contexts& contexts);" % name,
        "};",
    ]


def _feature_definition(name, systems):
    lines = ["%s::%s(Contexts& contexts) : Feature(\"%s\") {" % (name, name, name)]
    lines += ["    Add(std::make_unique<%s>(contexts));" % system for system in systems]
    lines.append("}")
    return lines


def _listener_method(watched, event):
    return "On%s%s%s" % ("Any" if event.scope == "any" else "", watched.name, "Removed" if event.on == "removed" else "")


def _deliver_body(ctx, watched, event, listener_row):
    method = "&%s::%s" % (listener_row.listener_interface, _listener_method(watched, event))
    if event.on == "removed" or watched.is_flag:
        return "listener.%s(&entity);" % _listener_method(watched, event)
    values = "".join(", entity.%s().%s" % (watched.getter, f.name) for f in watched.fields)
    return "ecs::CallWithValues(listener, %s, &entity%s);" % (method, values)


def events_header(schema, ctx):
    rows = event_rows(ctx)
    includes = ["Engine/EcsEvents/EventSystem.h", "Sources/Core/Ecs/Feature.h", paths.include(paths.per_context(ctx, "Entity"))]
    for _, _, listener in rows:
        includes.append(paths.include(paths.record(listener)))
        includes.append(paths.include(paths.listener_interface(listener)))
    lines = []
    for watched, event, listener in rows:
        base = "ecs::EventSystem<%s, %s, %s, %s, %s>" % (
            ctx.entity, listener.cpp_class, listener.listener_interface, TARGETS[event.scope], TYPES[event.on])
        lines += [
            "class %s final : public %s {" % (event_system(listener), base),
            "public:",
            "    explicit %s(Contexts& contexts);" % event_system(listener),
            "",
            "private:",
            "    void Deliver(%s& listener, %s& entity) override;" % (listener.listener_interface, ctx.entity),
            "};",
            "",
        ]
    lines += _feature_declaration(event_feature(ctx), "The event systems of the %s context, in delivery order." % ctx.name)
    return cpp.header(includes, "\n".join(lines) + "\n", ["Contexts"])


def events_source(schema, ctx):
    lookup = ctx.lookup
    includes = [paths.include(paths.events(ctx)), "Sources/Core/Ecs/Contexts.h", "<memory>"]
    lines = []
    for watched, event, listener in event_rows(ctx):
        name = event_system(listener)
        lines += [
            "%s::%s(Contexts& contexts)" % (name, name),
            "    : EventSystem(contexts.%s(), %s::%s, %s::%s, \"%s\") {}"
            % (ctx.member, lookup, watched.name, lookup, listener.name, name),
            "",
            "void %s::Deliver(%s& listener, %s& entity) {" % (name, listener.listener_interface, ctx.entity),
            "    %s" % _deliver_body(ctx, watched, event, listener),
            "}",
            "",
        ]
    lines += _feature_definition(event_feature(ctx), [event_system(l) for _, _, l in event_rows(ctx)])
    return cpp.source(includes, "\n".join(lines) + "\n")


def cleanup_header(schema, ctx):
    includes = ["Engine/EcsEvents/CleanupSystem.h", "Sources/Core/Ecs/Feature.h", paths.include(paths.per_context(ctx, "Entity"))]
    lines = []
    for c in cleanup_rows(ctx):
        base = "ecs::%s<%s>" % (CLEANUP_BASES[c.cleanup["action"]], ctx.entity)
        lines += [
            "class %s final : public %s {" % (c.cleanup["system"], base),
            "public:",
            "    explicit %s(Contexts& contexts);" % c.cleanup["system"],
            "};",
            "",
        ]
    lines += _feature_declaration(cleanup_feature(ctx), "The end-of-step cleanup of the %s context, in run order." % ctx.name)
    return cpp.header(includes, "\n".join(lines) + "\n", ["Contexts"])


def cleanup_source(schema, ctx):
    includes = [paths.include(paths.cleanup(ctx)), "Sources/Core/Ecs/Contexts.h", "<memory>"]
    lines = []
    for c in cleanup_rows(ctx):
        name = c.cleanup["system"]
        lines += [
            "%s::%s(Contexts& contexts)" % (name, name),
            "    : %s(contexts.%s(), %s::%s, \"%s\") {}" % (CLEANUP_BASES[c.cleanup["action"]], ctx.member, ctx.lookup, c.name, name),
            "",
        ]
    lines += _feature_definition(cleanup_feature(ctx), [c.cleanup["system"] for c in cleanup_rows(ctx)])
    return cpp.source(includes, "\n".join(lines) + "\n")


def render(schema, files):
    for ctx in schema.contexts:
        files[paths.events(ctx)] = events_header(schema, ctx)
        files[paths.events(ctx, "cpp")] = events_source(schema, ctx)
        files[paths.cleanup(ctx)] = cleanup_header(schema, ctx)
        files[paths.cleanup(ctx, "cpp")] = cleanup_source(schema, ctx)
