"""The component table as objects: contexts, components, fields, entity indices."""

import json

from . import types as type_exprs
from .errors import SchemaError


def lower_first(name):
    return name[:1].lower() + name[1:]


def upper_first(name):
    return name[:1].upper() + name[1:]


class Field:
    def __init__(self, name, type_text):
        self.name = name
        self.type_text = type_text
        self.type = None  # TypeExpr once parsed

    @property
    def parameter(self):
        """The accessor argument name: `new` and the field name raised."""
        return "new" + upper_first(self.name)


class Event:
    def __init__(self, listener, scope, on):
        self.listener = listener
        self.scope = scope
        self.on = on


class Component:
    def __init__(self, context, raw):
        self.context = context
        self.raw = raw
        self.index = raw.get("index")
        self.name = raw.get("name", "")
        self.kind = raw.get("kind")
        self.fields = [Field(f.get("name", ""), f.get("type", "")) for f in raw.get("fields", [])]
        self.unique = bool(raw.get("unique", False))
        self.events = [Event(e.get("listener", ""), e.get("scope"), e.get("on")) for e in raw.get("events", [])]
        self.cleanup = raw.get("cleanup")
        self.entity_index = raw.get("entityIndex")
        # The feature that owns the row's meaning: a folder of Sources/Features, or Core for the
        # components many features share. Listener rows state none; see `owner`.
        self.owned_by = raw.get("ownedBy")
        self.flag_prefix = raw.get("flagPrefix", "is")
        self.hook = raw.get("classBodyHook")
        default_class = ("%sComponent" if self.kind == "listener" else "Ostrel.%sComponent") % self.name
        self.record_class = raw.get("recordClass", default_class)
        self.served_event = None  # (watched component, Event) for listener rows

    # Names -----------------------------------------------------------------
    def label(self):
        return "%s row '%s' (index %s)" % (self.context.name, self.name, self.index)

    @property
    def is_flag(self):
        return self.kind == "flag"

    @property
    def is_listener(self):
        return self.kind == "listener"

    @property
    def cpp_class(self):
        """The record class as C++ spells it (`Ostrel::HealthComponent`)."""
        return self.record_class.replace(".", "::")

    @property
    def short_class(self):
        return self.record_class.split(".")[-1]

    @property
    def namespace(self):
        parts = self.record_class.split(".")
        return "::".join(parts[:-1])

    @property
    def getter(self):
        return lower_first(self.name)

    @property
    def flag_property(self):
        return self.flag_prefix + self.name

    @property
    def shared_flag(self):
        return lower_first(self.name) + "Component"

    @property
    def listener_interface(self):
        return "I" + self.name

    @property
    def owner(self):
        """The owning feature; a listener row belongs to the feature of the component it serves."""
        if self.is_listener:
            return self.served_event[0].owned_by if self.served_event else None
        return self.owned_by

    @property
    def shared_elsewhere(self):
        return len(self.context.schema.contexts_of_class(self.record_class)) > 1


class Context:
    def __init__(self, schema, raw):
        self.schema = schema
        self.raw = raw
        self.name = raw.get("name", "")
        self.member = raw.get("member", "")
        self.counts = raw.get("counts", {})
        self.components = [Component(self, c) for c in raw.get("components", [])]

    @property
    def entity(self):
        return self.name + "Entity"

    @property
    def context_class(self):
        return self.name + "Context"

    @property
    def matcher(self):
        return self.name + "Matcher"

    @property
    def lookup(self):
        return self.name + "ComponentsLookup"

    @property
    def attribute(self):
        return self.name + "Attribute"

    def component(self, name):
        for c in self.components:
            if c.name == name:
                return c
        return None


class EntityIndex:
    def __init__(self, schema, raw, position):
        self.raw = raw
        self.position = position
        self.context_name = raw.get("context", "")
        self.name = raw.get("name", "")
        self.kind = raw.get("kind")
        self.component_name = raw.get("component", "")
        self.key_field = raw.get("keyField")
        self.lookup = raw.get("lookup", "")
        self.lookup_parameter = raw.get("lookupParameter", "value")
        self.index_class = raw.get("indexClass")
        self.header = raw.get("header")
        self.key_type = raw.get("keyType")
        self.index_method = raw.get("indexMethod")
        self.context = schema.context(self.context_name)
        self.component = self.context.component(self.component_name) if self.context else None

    def label(self):
        return "entity index %d '%s' (%s)" % (self.position, self.name, self.context_name)

    @property
    def key(self):
        if self.component is None:
            return None
        for f in self.component.fields:
            if f.name == self.key_field:
                return f
        return None


class Schema:
    def __init__(self, raw, path="<table>"):
        self.raw = raw
        self.path = path
        self.totals = raw.get("totals", {})
        self.type_entries = raw.get("types", {})
        self.contexts = [Context(self, c) for c in raw.get("contexts", [])]
        self.entity_indices = [EntityIndex(self, e, i + 1) for i, e in enumerate(raw.get("entityIndices", []))]
        listeners = [c.listener_interface for ctx in self.contexts for c in ctx.components if c.is_listener]
        self.type_table = type_exprs.TypeTable(self.type_entries, listeners)

    def context(self, name):
        for c in self.contexts:
            if c.name == name:
                return c
        return None

    def contexts_of_class(self, record_class):
        return [ctx for ctx in self.contexts if any(c.record_class == record_class for c in ctx.components)]

    def shared_classes(self):
        """Record classes of more than one context, in first-appearance order, with their rows."""
        seen = {}
        for ctx in self.contexts:
            for c in ctx.components:
                seen.setdefault(c.record_class, []).append(c)
        return [(cls, rows) for cls, rows in seen.items() if len(rows) > 1]

    def all_components(self):
        return [c for ctx in self.contexts for c in ctx.components]

    def index_names(self):
        names = []
        for e in self.entity_indices:
            if e.name not in names:
                names.append(e.name)
        return names


def load(path):
    try:
        with open(path, encoding="utf-8") as handle:
            raw = json.load(handle)
    except OSError as error:
        raise SchemaError(["%s: cannot read the table: %s" % (path, error)])
    except json.JSONDecodeError as error:
        raise SchemaError(["%s: not valid JSON: %s" % (path, error)])
    if not isinstance(raw, dict):
        raise SchemaError(["%s: the table must be a JSON object" % path])
    return Schema(raw, path)
