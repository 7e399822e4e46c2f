"""Component records, listener interfaces and the shared accessor interfaces."""

from . import cpp, paths
from .features import CORE


def _field_lines(schema, c):
    table = schema.type_table
    return ["    %s %s{};" % (table.stored(f.type), f.name) for f in c.fields]


def _owner_comment(c):
    """Where a reader finds what the component means and who writes it."""
    if c.owner == CORE:
        return "// Shared by many features; its meaning is kept with the core (Sources/Core)."
    return "// Owned by the %s feature (Sources/Features/%s)." % (c.owner, c.owner)


def record(schema, c):
    """One record class: public fields, value-initialised, derived from the framework's base."""
    table = schema.type_table
    includes = ["Engine/Ecs/Component.h"]
    forward = []
    for f in c.fields:
        includes += table.headers(f.type)
        forward += table.forward_declarations(f.type)
    lines = [_owner_comment(c), "struct %s : ecs::IComponent {" % c.short_class]
    lines += _field_lines(schema, c)
    if c.hook:
        lines.append("")
        lines.append("    // Members that only the class body can hold, kept by hand:")
        lines.append('#include "%s"' % c.hook)
    lines.append("};")
    body = cpp.namespaced(c.namespace, "\n".join(lines) + "\n")
    return cpp.header(includes, body, forward)


def listener_method(c, event):
    """`OnAnyCompleted`: On, Any for any events, the watched name, Removed for removed events."""
    watched = c.served_event[0]
    return "On%s%s%s" % ("Any" if event.scope == "any" else "", watched.name, "Removed" if event.on == "removed" else "")


def listener_interface(schema, c):
    """The listener interface of one event; its one method gets the entity and, for added data events, the fields."""
    table = schema.type_table
    watched, event = c.served_event
    ctx = c.context
    includes = ["Engine/EcsEvents/EventListener.h"]
    params = ["%s* entity" % ctx.entity]
    if event.on == "added" and not watched.is_flag:
        for f in watched.fields:
            includes += table.headers(f.type)
            params.append("%s %s" % (table.parameter(f.type), f.name))
    forward = [ctx.entity]
    for f in watched.fields:
        forward += [n for n in table.forward_declarations(f.type) if n != c.listener_interface]
    body = (
        "class %(name)s : public ecs::EventListener {\n"
        "public:\n"
        "    virtual void %(method)s(%(params)s) = 0;\n"
        "};\n"
    ) % {"name": c.listener_interface, "method": listener_method(c, event), "params": ", ".join(params)}
    return cpp.header(includes, body, forward)


def shared_interface_members(schema, c, pure):
    """Accessor declarations of a shared component, in the interface's slot order."""
    table = schema.type_table
    tail = " = 0;" if pure else " override;"
    if c.is_flag:
        return [
            "    virtual bool %s() const noexcept%s" % (c.flag_property, tail),
            "    virtual void %s(bool value)%s" % (c.flag_property, tail),
        ]
    params = ", ".join("%s %s" % (table.parameter(f.type), f.parameter) for f in c.fields)
    return [
        "    virtual %s& %s() const%s" % (c.cpp_class, c.getter, tail),
        "    virtual bool has%s() const noexcept%s" % (c.name, tail),
        "    virtual void Add%s(%s)%s" % (c.name, params, tail),
        "    virtual void Replace%s(%s)%s" % (c.name, params, tail),
        "    virtual void Remove%s()%s" % (c.name, tail),
    ]


def shared_interface(schema, c):
    name = "I%sEntity" % c.name
    includes = [paths.include(paths.record(c))]
    for f in c.fields:
        includes += schema.type_table.headers(f.type)
    lines = ["class %s {" % name, "public:", "    virtual ~%s() = default;" % name, ""]
    lines += shared_interface_members(schema, c, pure=True)
    lines.append("};")
    return cpp.header(includes, "\n".join(lines) + "\n")


def render(schema, files):
    for cls, rows in schema.shared_classes():
        files[paths.shared_interface(rows[0].name)] = shared_interface(schema, rows[0])
    done = set()
    for c in schema.all_components():
        if c.record_class in done:
            continue
        done.add(c.record_class)
        files[paths.record(c)] = record(schema, c)
        if c.is_listener:
            files[paths.listener_interface(c)] = listener_interface(schema, c)
