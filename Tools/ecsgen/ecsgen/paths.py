"""Where each generated file goes, relative to the output folder (Sources/Generated in the build tree)."""

INCLUDE_ROOT = "Sources/Generated/"


def record(c):
    if c.is_listener:
        return "Events/Components/%s.h" % c.short_class
    return "Components/%s.h" % c.short_class


def listener_interface(c):
    return "Events/Interfaces/%s.h" % c.listener_interface


def shared_interface(name):
    return "Components/Interfaces/I%sEntity.h" % name


def per_context(ctx, what, ext="h"):
    return "%s/%s%s.%s" % (ctx.name, ctx.name, what, ext)


def include(path):
    return INCLUDE_ROOT + path


def events(ctx, ext="h"):
    return "Events/%sEventSystems.%s" % (ctx.name, ext)


def cleanup(ctx, ext="h"):
    return "%s/%sCleanupSystems.%s" % (ctx.name, ctx.name, ext)
