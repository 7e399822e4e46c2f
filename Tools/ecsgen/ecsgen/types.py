"""Field type expressions of the table and their C++ spellings.

A type expression is a name from the table's type table, optionally with
arguments: `int`, `vector3`, `list<ItemConfig>`, `map<GameState,PriorityQueue<QueuedAction>>`.
Listener interfaces (`I<Event>Listener`) need no entry: they are known from the
listener rows.
"""

import re

_TOKEN = re.compile(r"\s*([A-Za-z_][A-Za-z0-9_]*|<|>|,)")


class TypeExpr:
    def __init__(self, name, args=()):
        self.name = name
        self.args = list(args)

    def names(self):
        yield self.name
        for arg in self.args:
            yield from arg.names()

    def __str__(self):
        if not self.args:
            return self.name
        return "%s<%s>" % (self.name, ",".join(str(a) for a in self.args))


def parse(text):
    """Parses a type expression; raises ValueError on malformed text."""
    tokens = []
    pos = 0
    while pos < len(text):
        match = _TOKEN.match(text, pos)
        if not match:
            raise ValueError("unexpected character in type '%s'" % text)
        tokens.append(match.group(1))
        pos = match.end()
    expr, rest = _parse(tokens, text)
    if rest:
        raise ValueError("trailing text in type '%s'" % text)
    return expr


def _parse(tokens, text):
    if not tokens or not re.match(r"[A-Za-z_]", tokens[0]):
        raise ValueError("missing type name in '%s'" % text)
    name, rest = tokens[0], tokens[1:]
    args = []
    if rest and rest[0] == "<":
        rest = rest[1:]
        while True:
            arg, rest = _parse(rest, text)
            args.append(arg)
            if not rest:
                raise ValueError("unclosed '<' in type '%s'" % text)
            if rest[0] == ",":
                rest = rest[1:]
                continue
            if rest[0] == ">":
                rest = rest[1:]
                break
            raise ValueError("unexpected '%s' in type '%s'" % (rest[0], text))
    return TypeExpr(name, args), rest


class TypeTable:
    """Spells type expressions as C++ and lists the headers they need."""

    def __init__(self, entries, listener_interfaces):
        self.entries = entries
        self.listeners = set(listener_interfaces)

    def entry(self, name):
        if name in self.listeners:
            return {"form": "listener", "cpp": name}
        return self.entries.get(name)

    def check(self, expr):
        """Problems with one expression (unknown names, wrong argument counts)."""
        problems = []
        entry = self.entry(expr.name)
        if entry is None:
            return ["unknown type '%s'" % expr.name]
        arity = entry.get("arity", 0)
        if len(expr.args) != arity:
            problems.append("type '%s' takes %d argument(s), got %d" % (expr.name, arity, len(expr.args)))
        if entry["form"] == "container" and entry["cpp"] == "std::unordered_map" and expr.args:
            key = self.entry(expr.args[0].name)
            if key is not None and key["form"] not in ("value", "enum", "shared", "entity"):
                problems.append("type '%s' cannot be a map key" % expr.args[0].name)
        for arg in expr.args:
            problems.extend(self.check(arg))
        return problems

    def stored(self, expr):
        """How a field of this type is stored in a record."""
        entry = self.entry(expr.name)
        form = entry["form"]
        cpp = entry["cpp"]
        if form in ("value", "enum", "struct"):
            return cpp
        if form == "weak":
            return "engine::Ref<%s>" % cpp
        if form == "entity":
            return "%s*" % cpp
        if form == "listener":
            return "ecs::ListenerRef<%s>" % cpp
        if form == "shared":
            if expr.args:
                return "std::shared_ptr<%s<%s>>" % (cpp, ", ".join(self.bare(a) for a in expr.args))
            return "std::shared_ptr<%s>" % cpp
        if form == "container":
            return "std::shared_ptr<%s<%s>>" % (cpp, ", ".join(self.stored(a) for a in expr.args))
        raise AssertionError(form)

    def bare(self, expr):
        """The type itself, as an argument of a shared generic class."""
        entry = self.entry(expr.name)
        if entry["form"] == "shared" and not expr.args:
            return entry["cpp"]
        return self.stored(expr)

    def parameter(self, expr):
        """How an accessor takes a value of this type."""
        entry = self.entry(expr.name)
        by_ref = entry["form"] in ("struct", "shared", "weak", "container") or entry.get("passBy") == "const-ref"
        spelled = self.stored(expr)
        return "const %s&" % spelled if by_ref else spelled

    def form(self, expr):
        return self.entry(expr.name)["form"]

    def headers(self, expr):
        """Headers (quoted paths or <system> names) that declare the spelled types."""
        out = []
        for name in expr.names():
            entry = self.entry(name)
            if entry.get("header"):
                out.append(entry["header"])
            if entry["form"] == "weak":
                out.append("Engine/Core/Ref.h")
            if entry["form"] == "listener":
                out.append("Engine/EcsEvents/ListenerList.h")
            if entry["form"] in ("shared", "container"):
                out.append("<memory>")
        return out

    def forward_declarations(self, expr):
        """Global-namespace classes that a record only needs declared (entities, listener interfaces)."""
        return [self.entry(n)["cpp"] for n in expr.names() if self.entry(n)["form"] in ("entity", "listener")]
