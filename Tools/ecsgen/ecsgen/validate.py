"""Checks a component table before any code is written from it.

Every problem is reported with the row (context, component name, index) or the
entity index it concerns; all problems are collected before the run fails.
"""

import re

from . import types as type_exprs
from .errors import SchemaError
from .features import CORE

IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")

CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t char32_t class
compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield decltype
default delete do double dynamic_cast else enum explicit export extern false float for friend goto if inline
int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public register
reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch template
this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t
while xor xor_eq final override import module NULL
""".split())

# Members of the framework's entity, context and matcher classes that generated
# members must not hide (kept in step with Engine/Ecs).
FRAMEWORK_MEMBERS = set("""
creationIndex isEnabled totalComponents contextInfo HasComponent HasComponents HasAnyComponent GetComponent
GetComponents GetComponentIndices AddComponent ReplaceComponent RemoveComponent RemoveAllComponents
CreateComponent GetComponentPool componentPools Destroy Retain Release retainCount owners IsOwnedBy ToString
CreateEntity DestroyAllEntities HasEntity GetEntities GetGroup AddEntityIndex GetEntityIndex Reset count
reusableEntitiesCount retainedEntitiesCount AllOf AnyOf NoneOf Matches indices allOfIndices anyOfIndices
noneOfIndices componentNames name
""".split())

KINDS = ("data", "flag", "listener")
SCOPES = ("any", "self")
ONS = ("added", "removed")
CLEANUP_ACTIONS = {"destroyEntity": "Destroy", "removeComponent": "Remove"}
INDEX_KINDS = ("primary", "multi", "custom")
# What the rows of one record class in several contexts must agree on: attribute and table key.
SHARED_ATTRIBUTES = (("kind", "kind"), ("flag_prefix", "flagPrefix"), ("hook", "classBodyHook"), ("owned_by", "ownedBy"))
TYPE_FORMS = ("value", "enum", "struct", "shared", "weak", "entity", "container")


def validate(schema, features):
    """Raises SchemaError naming every problem; `features` are the names a row's ownedBy may give."""
    problems = []
    problems += _check_types(schema)
    names = [c.name for c in schema.contexts]
    if not schema.contexts:
        problems.append("the table lists no contexts")
    for name in set(names):
        if names.count(name) > 1:
            problems.append("context '%s' is listed %d times" % (name, names.count(name)))
    for ctx in schema.contexts:
        problems += _check_context(schema, ctx, features)
    problems += _check_shared_classes(schema)
    problems += _check_entity_indices(schema)
    problems += _check_totals(schema)
    if problems:
        raise SchemaError(problems)


def _check_types(schema):
    problems = []
    for name, entry in schema.type_entries.items():
        if not isinstance(entry, dict) or entry.get("form") not in TYPE_FORMS or not entry.get("cpp"):
            problems.append("type '%s': needs a 'form' (one of %s) and a 'cpp' spelling" % (name, ", ".join(TYPE_FORMS)))
        elif entry["form"] in ("enum", "struct", "shared", "weak", "container") and not entry.get("header"):
            problems.append("type '%s': a %s type needs the 'header' that declares it" % (name, entry["form"]))
    return problems


def _identifier_problems(label, what, name):
    if not isinstance(name, str) or not IDENTIFIER.match(name):
        return ["%s: %s '%s' is not a C++ identifier" % (label, what, name)]
    return []


def _check_context(schema, ctx, features):
    problems = []
    label = "context '%s'" % ctx.name
    problems += _identifier_problems(label, "name", ctx.name)
    if not ctx.member or not IDENTIFIER.match(ctx.member) or ctx.member in CPP_KEYWORDS:
        problems.append("%s: root member '%s' is not a usable C++ name" % (label, ctx.member))
    seen_index = {}
    seen_name = {}
    seen_class = {}
    for position, c in enumerate(ctx.components):
        row = c.label()
        if not isinstance(c.index, int) or isinstance(c.index, bool):
            problems.append("%s: index must be an integer" % row)
        elif c.index in seen_index:
            problems.append("%s: duplicate index %d, already used by '%s'" % (row, c.index, seen_index[c.index].name))
        else:
            seen_index[c.index] = c
            if c.index != position:
                problems.append("%s: indices must run 0, 1, 2, ... in row order; expected %d here" % (row, position))
        if c.name in seen_name:
            problems.append("%s: duplicate component name, already at index %s" % (row, seen_name[c.name].index))
        seen_name.setdefault(c.name, c)
        if c.record_class in seen_class:
            problems.append("%s: record class '%s' already used by '%s'" % (row, c.record_class, seen_class[c.record_class].name))
        seen_class.setdefault(c.record_class, c)
        problems += _check_component(schema, ctx, c, features)
    problems += _check_listener_service(ctx)
    problems += _check_cleanup_order(ctx)
    problems += _check_counts(ctx)
    return problems


def _member_names(c):
    """Every member a row adds to its entity and context classes."""
    names = {c.name}
    if c.is_flag:
        names.add(c.flag_property)
    else:
        names |= {c.getter, "has" + c.name, "Add" + c.name, "Replace" + c.name, "Remove" + c.name}
    if c.unique:
        names |= {c.getter + "Entity", "Set" + c.name}
    return names


def _check_component(schema, ctx, c, features):
    row = c.label()
    problems = _identifier_problems(row, "component name", c.name)
    if problems:
        return problems
    if not c.name[0].isupper():
        problems.append("%s: component names start with an upper-case letter" % row)
    if c.kind not in KINDS:
        problems.append("%s: kind must be one of %s, not '%s'" % (row, ", ".join(KINDS), c.kind))
        return problems
    for member in sorted(_member_names(c)):
        if member in CPP_KEYWORDS:
            problems.append("%s: member '%s' would be a C++ keyword" % (row, member))
        if member in FRAMEWORK_MEMBERS:
            problems.append("%s: member '%s' would hide a member of the framework's classes" % (row, member))
    if not re.match(r"^([A-Za-z_][A-Za-z0-9_]*\.)*[A-Za-z_][A-Za-z0-9_]*$", c.record_class):
        problems.append("%s: record class '%s' is not a dotted C++ name" % (row, c.record_class))
    if not c.is_listener:
        problems += _check_owner(c, features)
    if not IDENTIFIER.match(c.flag_prefix) or (c.flag_prefix != "is" and not c.is_flag):
        problems.append("%s: flagPrefix '%s' is allowed on flags only and must be an identifier" % (row, c.flag_prefix))
    if c.hook is not None and (not isinstance(c.hook, str) or not c.hook.endswith(".h")):
        problems.append("%s: classBodyHook must name a header file" % row)
    problems += _check_fields(schema, c)
    if c.is_flag and c.fields:
        problems.append("%s: a flag has no fields" % row)
    if c.kind == "data" and not c.fields:
        problems.append("%s: a data component needs at least one field (or kind 'flag')" % row)
    if c.is_listener:
        problems += _check_listener_row(c)
    for e in c.events:
        problems += _check_event(ctx, c, e)
    kinds = [(e.scope, e.on) for e in c.events]
    for k in set(kinds):
        if kinds.count(k) > 1:
            problems.append("%s: event %s/%s is declared %d times" % (row, k[0], k[1], kinds.count(k)))
    if c.cleanup is not None:
        problems += _check_cleanup(ctx, c)
    return problems


def _check_fields(schema, c):
    problems = []
    row = c.label()
    seen = set()
    for f in c.fields:
        problems += _identifier_problems(row, "field", f.name)
        if f.name in CPP_KEYWORDS:
            problems.append("%s: field '%s' is a C++ keyword" % (row, f.name))
        if f.parameter in CPP_KEYWORDS:
            problems.append("%s: parameter '%s' is a C++ keyword" % (row, f.parameter))
        if f.name in seen:
            problems.append("%s: field '%s' is listed twice" % (row, f.name))
        seen.add(f.name)
        try:
            f.type = type_exprs.parse(f.type_text)
        except ValueError as error:
            problems.append("%s: field '%s': %s" % (row, f.name, error))
            continue
        problems += ["%s: field '%s': %s" % (row, f.name, p) for p in schema.type_table.check(f.type)]
    return problems


def _check_listener_row(c):
    row = c.label()
    problems = []
    if not c.name.endswith("Listener"):
        problems.append("%s: listener component names end in 'Listener'" % row)
    expected = "list<I%s>" % c.name
    if len(c.fields) != 1 or c.fields[0].name != "value" or c.fields[0].type_text.replace(" ", "") != expected:
        problems.append("%s: a listener component has the one field 'value' of type %s" % (row, expected))
    if c.unique or c.events or c.cleanup or c.entity_index:
        problems.append("%s: a listener component is never unique and has no events, cleanup or entity index" % row)
    if c.owned_by is not None:
        problems.append("%s: a listener row belongs to the feature of the component it serves and names no 'ownedBy'" % row)
    if c.record_class != c.name + "Component":
        problems.append("%s: a listener record is '%sComponent' without namespace" % (row, c.name))
    return problems


def _check_owner(c, features):
    if c.owned_by is None:
        return ["%s: needs 'ownedBy', the feature that owns it: a folder of Sources/Features, or %s" % (c.label(), CORE)]
    if not isinstance(c.owned_by, str) or c.owned_by not in features:
        return ["%s: ownedBy '%s' is neither a folder of Sources/Features nor %s" % (c.label(), c.owned_by, CORE)]
    return []


def event_listener_name(ctx, c, e):
    """The listener component name an event must have: [Context][Any]Name[Removed]Listener."""
    prefix = ctx.name if c.shared_elsewhere else ""
    return prefix + ("Any" if e.scope == "any" else "") + c.name + ("Removed" if e.on == "removed" else "") + "Listener"


def _check_event(ctx, c, e):
    row = c.label()
    problems = []
    if e.scope not in SCOPES or e.on not in ONS:
        return ["%s: event '%s' needs scope any/self and on added/removed" % (row, e.listener)]
    expected = event_listener_name(ctx, c, e)
    if e.listener != expected:
        problems.append("%s: event %s/%s must be served by '%s', not '%s'" % (row, e.scope, e.on, expected, e.listener))
    target = ctx.component(e.listener)
    if target is None or not target.is_listener:
        problems.append("%s: event listener '%s' has no listener row in context '%s'" % (row, e.listener, ctx.name))
    elif target.served_event is not None:
        problems.append("%s: listener row '%s' already serves '%s'" % (row, e.listener, target.served_event[0].name))
    else:
        target.served_event = (c, e)
    return problems


def _check_listener_service(ctx):
    return [
        "%s: listener row serves no event of its context" % c.label()
        for c in ctx.components
        if c.is_listener and c.served_event is None and c.name.endswith("Listener")
    ]


def _check_cleanup(ctx, c):
    row = c.label()
    cleanup = c.cleanup
    if not isinstance(cleanup, dict) or cleanup.get("action") not in CLEANUP_ACTIONS:
        return ["%s: cleanup needs a 'system' and an 'action' (destroyEntity or removeComponent)" % row]
    expected = "%s%s%sSystem" % (CLEANUP_ACTIONS[cleanup["action"]], c.name, ctx.name)
    if cleanup.get("system") != expected:
        return ["%s: cleanup system must be named '%s', not '%s'" % (row, expected, cleanup.get("system"))]
    order = cleanup.get("order")
    if not isinstance(order, int) or isinstance(order, bool) or order < 1:
        return ["%s: cleanup needs an 'order', its 1-based place in the context's cleanup feature" % row]
    return []


def _check_cleanup_order(ctx):
    """The cleanup systems of a context run 1, 2, 3, ... with no gap or repeat."""
    orders = sorted(c.cleanup.get("order") for c in ctx.components if isinstance(c.cleanup, dict))
    if any(not isinstance(o, int) for o in orders) or orders == list(range(1, len(orders) + 1)):
        return []
    return ["context '%s': the cleanup orders %s must run 1 to %d" % (ctx.name, orders, len(orders))]


def _check_shared_classes(schema):
    problems = []
    for record_class, rows in schema.shared_classes():
        first = rows[0]
        for other in rows[1:]:
            where = "record class '%s': %s and %s" % (record_class, first.label(), other.label())
            if [(f.name, f.type_text) for f in first.fields] != [(f.name, f.type_text) for f in other.fields]:
                problems.append("%s disagree on the fields" % where)
            for attribute, key in SHARED_ATTRIBUTES:
                if getattr(first, attribute) != getattr(other, attribute):
                    problems.append("%s disagree on %s" % (where, key))
            if other.is_listener:
                problems.append("%s: listener records live in one context only" % where)
    return problems


def _check_entity_indices(schema):
    problems = []
    seen = set()
    by_row = {}
    for e in schema.entity_indices:
        label = e.label()
        if e.context is None:
            problems.append("%s: unknown context '%s'" % (label, e.context_name))
            continue
        if (e.context_name, e.name) in seen:
            problems.append("%s: the context already has an index of that name" % label)
        seen.add((e.context_name, e.name))
        problems += _identifier_problems(label, "name", e.name)
        problems += _identifier_problems(label, "lookup", e.lookup)
        problems += _identifier_problems(label, "lookup parameter", e.lookup_parameter)
        if e.kind not in INDEX_KINDS:
            problems.append("%s: kind must be one of %s" % (label, ", ".join(INDEX_KINDS)))
        if e.component is None:
            problems.append("%s: unknown component '%s'" % (label, e.component_name))
            continue
        by_row[(e.context_name, e.component_name)] = e
        if e.kind == "custom":
            for key in ("index_class", "header", "key_type", "index_method"):
                if not getattr(e, key):
                    problems.append("%s: a custom index needs '%s'" % (label, key))
        elif e.key is None:
            problems.append("%s: key field '%s' is not a field of '%s'" % (label, e.key_field, e.component_name))
        if e.component.entity_index != e.name:
            problems.append("%s: %s does not name this index in its entityIndex" % (label, e.component.label()))
    for ctx in schema.contexts:
        for c in ctx.components:
            if c.entity_index and (ctx.name, c.name) not in by_row:
                problems.append("%s: entity index '%s' is not in the list of entity indices" % (c.label(), c.entity_index))
    return problems


def context_counts(ctx):
    """The figures of one context that the table's 'counts' must state."""
    rows = ctx.components
    events = [e for c in rows for e in c.events]
    indices = [e for e in ctx.schema.entity_indices if e.context is ctx]
    return {
        "total": len(rows),
        "listener": sum(c.is_listener for c in rows),
        "data": sum(c.kind == "data" and not c.unique for c in rows),
        "flag": sum(c.is_flag and not c.unique for c in rows),
        "uniqueData": sum(c.kind == "data" and c.unique for c in rows),
        "uniqueFlag": sum(c.is_flag and c.unique for c in rows),
        "withEvents": sum(bool(c.events) for c in rows),
        "events": {
            "anyAdded": sum(e.scope == "any" and e.on == "added" for e in events),
            "anyRemoved": sum(e.scope == "any" and e.on == "removed" for e in events),
            "selfAdded": sum(e.scope == "self" and e.on == "added" for e in events),
            "selfRemoved": sum(e.scope == "self" and e.on == "removed" for e in events),
        },
        "cleanup": sum(c.cleanup is not None for c in rows),
        "primaryIndices": sum(e.kind == "primary" for e in indices),
        "multiIndices": sum(e.kind == "multi" for e in indices),
        "customIndices": sum(e.kind == "custom" for e in indices),
    }


_ROW_KINDS = {
    "total": lambda c: True,
    "listener": lambda c: c.is_listener,
    "data": lambda c: c.kind == "data" and not c.unique,
    "flag": lambda c: c.is_flag and not c.unique,
    "uniqueData": lambda c: c.kind == "data" and c.unique,
    "uniqueFlag": lambda c: c.is_flag and c.unique,
    "withEvents": lambda c: bool(c.events),
    "cleanup": lambda c: c.cleanup is not None,
}


def _counted_rows(ctx, key):
    """The rows behind a per-row figure, for the error message."""
    select = _ROW_KINDS.get(key)
    if select is None:
        return ""
    rows = ["'%s' (%s)" % (c.name, c.index) for c in ctx.components if select(c)]
    if len(rows) > 12:
        rows = rows[:12] + ["... %d more" % (len(rows) - 12)]
    return "; rows counted: %s" % (", ".join(rows) if rows else "none")


def _check_counts(ctx):
    actual = context_counts(ctx)
    problems = []
    for key, stated in ctx.counts.items():
        if key not in actual:
            problems.append("context '%s': unknown count '%s'" % (ctx.name, key))
        elif stated != actual[key]:
            problems.append(
                "context '%s': count '%s' is stated as %s but the rows give %s%s"
                % (ctx.name, key, stated, actual[key], _counted_rows(ctx, key))
            )
    if "total" not in ctx.counts:
        problems.append("context '%s': counts must state the total" % ctx.name)
    return problems


def _check_totals(schema):
    rows = schema.all_components()
    actual = {
        "components": len(rows),
        "listeners": sum(c.is_listener for c in rows),
        "unique": sum(c.unique for c in rows),
        "uniqueData": sum(c.unique and c.kind == "data" for c in rows),
        "sharedRecordClasses": len(schema.shared_classes()),
        "entityIndices": len(schema.entity_indices),
        "cleanupSystems": sum(c.cleanup is not None for c in rows),
        "indexNameConstants": len(schema.index_names()),
    }
    problems = []
    for key, stated in schema.totals.items():
        if key not in actual:
            problems.append("totals: unknown figure '%s'" % key)
        elif stated != actual[key]:
            problems.append("totals: '%s' is stated as %s but the rows give %s" % (key, stated, actual[key]))
    return problems
