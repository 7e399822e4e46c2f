"""Per-row probes for the tests: each drives one component through its generated accessors.

They are compiled into the test programs only (never into the game library). A
probe makes its own sample values through the test's ProbeSamples, so it checks
what the accessors store, not what the generator believes they store.
"""

from . import cpp, paths

HEADER = "Testing/RowProbes.h"


def probes_header():
    body = """#include <string>
#include <typeindex>
#include <vector>

class Contexts;
class ProbeSamples;
namespace ecs {
class MatcherBase;
}

// One row of the component table with what the tests need to check it.
struct RowProbe {
    const char* context;
    int index;
    const char* name;
    bool flag;
    bool unique;
    bool listener;
    int totalComponents;
    const std::vector<std::string>& (*componentNames)();
    const std::vector<std::type_index>& (*componentTypes)();
    std::type_index recordType;
    const ecs::MatcherBase& (*matcher)();
    int (*constant)();
    // Add, replace and remove (flags: set and clear) on a new entity of the
    // row's context through the generated accessors; the problems found, or "".
    std::string (*roundTrip)(Contexts& contexts, ProbeSamples& samples);
};

// Every row, context by context in index order.
const std::vector<RowProbe>& AllRowProbes();
"""
    return cpp.header([], body)


def _round_trip(schema, ctx, c):
    table = schema.type_table
    e = ctx.entity
    lines = [
        "std::string %s%sRoundTrip(Contexts& contexts, ProbeSamples& samples) {" % (ctx.name, c.name),
        "    ProbeReport report;",
        "    %s* entity = contexts.%s().CreateEntity();" % (e, ctx.member),
    ]
    if c.is_flag:
        p = c.flag_property
        lines += [
            "    (void)samples;",
            "    report.Check(!entity->%s(), \"flag clear on a new entity\");" % p,
            "    entity->%s(true);" % p,
            "    report.Check(entity->%s() && entity->HasComponent(%s::%s), \"flag set\");" % (p, ctx.lookup, c.name),
            "    entity->%s(false);" % p,
            "    report.Check(!entity->%s() && !entity->HasComponent(%s::%s), \"flag cleared\");" % (p, ctx.lookup, c.name),
        ]
    else:
        for k in (1, 2):
            for i, f in enumerate(c.fields):
                lines.append(
                    "    const auto v%d_%d = samples.Make<%s>(%d);" % (k, i, table.stored(f.type), k * 10 + i)
                )
        def args(k):
            return ", ".join("v%d_%d" % (k, i) for i in range(len(c.fields)))

        def checks(k, when):
            out = []
            for i, f in enumerate(c.fields):
                out.append(
                    '    report.Check(samples.Same(entity->%s().%s, v%d_%d), "%s %s");' % (c.getter, f.name, k, i, f.name, when)
                )
            return out

        lines.append("    entity->Add%s(%s);" % (c.name, args(1)))
        lines.append('    report.Check(entity->has%s() && entity->HasComponent(%s::%s), "present after add");' % (c.name, ctx.lookup, c.name))
        lines += checks(1, "after add")
        lines.append("    entity->Replace%s(%s);" % (c.name, args(2)))
        lines += checks(2, "after replace")
        lines.append("    entity->Remove%s();" % c.name)
        lines.append('    report.Check(!entity->has%s(), "absent after remove");' % c.name)
    lines += ["    entity->Destroy();", "    return report.text();", "}"]
    return "\n".join(lines)


def probes_source(schema, ctx):
    includes = [
        paths.include(HEADER),
        paths.include(paths.per_context(ctx, "Matcher")),
        "Sources/Core/Ecs/Contexts.h",
        "Tests/Sources/Generated/Support/ProbeSamples.h",
    ]
    lines = ["namespace {", ""]
    for c in ctx.components:
        lines.append(_round_trip(schema, ctx, c))
        lines.append("")
    lines += ["} // namespace", "", "void Append%sRowProbes(std::vector<RowProbe>& probes) {" % ctx.name]
    for c in ctx.components:
        lines.append(
            '    probes.push_back({"%s", %d, "%s", %s, %s, %s, %s::TotalComponents, &%s::componentNames, &%s::componentTypes,\n'
            "                      typeid(%s), [] () -> const ecs::MatcherBase& { return %s::%s(); },\n"
            "                      [] { return %s::%s; }, &%s%sRoundTrip});"
            % (
                ctx.name, c.index, c.name, _b(c.is_flag), _b(c.unique), _b(c.is_listener), ctx.lookup, ctx.lookup,
                ctx.lookup, c.cpp_class, ctx.matcher, c.name, ctx.lookup, c.name, ctx.name, c.name,
            )
        )
    lines.append("}")
    return cpp.source(includes, "\n".join(lines) + "\n")


def _b(value):
    return "true" if value else "false"


def probes_index(schema):
    decls = "\n".join("void Append%sRowProbes(std::vector<RowProbe>& probes);" % ctx.name for ctx in schema.contexts)
    calls = "\n".join("        Append%sRowProbes(list);" % ctx.name for ctx in schema.contexts)
    body = (
        "%s\n\n"
        "const std::vector<RowProbe>& AllRowProbes() {\n"
        "    static const std::vector<RowProbe> probes = [] {\n"
        "        std::vector<RowProbe> list;\n"
        "%s\n"
        "        return list;\n"
        "    }();\n"
        "    return probes;\n"
        "}\n"
    ) % (decls, calls)
    return cpp.source([paths.include(HEADER)], body)


def render(schema, files):
    files[HEADER] = probes_header()
    files["Testing/RowProbes.cpp"] = probes_index(schema)
    for ctx in schema.contexts:
        files["Testing/%sRowProbes.cpp" % ctx.name] = probes_source(schema, ctx)
