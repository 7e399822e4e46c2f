"""Tests of Tools/ecsgen: validation of broken tables and the shape of what it writes."""

import copy
import json
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
GENERATOR = os.path.join(ROOT, "Tools", "ecsgen", "ecsgen.py")
FIXTURES = os.path.join(ROOT, "Tests", "Fixtures", "Ecsgen")
TABLE = os.path.join(ROOT, "Schema", "components.json")

sys.path.insert(0, os.path.join(ROOT, "Tools", "ecsgen"))
from ecsgen import cpp, features, generate, schema, validate  # noqa: E402
from ecsgen.errors import SchemaError  # noqa: E402

# The owners the small tables name, as if these were the feature folders.
FEATURES = {"Combat", "Destroy", "Input", "Levels", "Shop", "Units", features.CORE}


def run_generator(*args):
    return subprocess.run([sys.executable, GENERATOR, *args], capture_output=True, text=True)


def load_fixture(name):
    with open(os.path.join(FIXTURES, name), encoding="utf-8") as handle:
        return json.load(handle)


def problems_of(raw):
    try:
        validate.validate(schema.Schema(raw), FEATURES)
    except SchemaError as error:
        return error.problems
    return []


class BrokenFixtureTables(unittest.TestCase):
    def test_wrong_count_fails_naming_the_context_and_rows(self):
        result = run_generator("--schema", os.path.join(FIXTURES, "wrong_count.json"), "--check")
        self.assertEqual(result.returncode, 1)
        self.assertIn("context 'Alpha': count 'flag' is stated as 2 but the rows give 1", result.stderr)
        self.assertIn("'Destroyed' (4)", result.stderr)

    def test_duplicate_index_fails_naming_the_row(self):
        result = run_generator("--schema", os.path.join(FIXTURES, "duplicate_index.json"), "--check")
        self.assertEqual(result.returncode, 1)
        self.assertIn("Alpha row 'Score' (index 2): duplicate index 2, already used by 'Health'", result.stderr)

    def test_broken_table_writes_nothing(self):
        with tempfile.TemporaryDirectory() as out:
            result = run_generator("--schema", os.path.join(FIXTURES, "duplicate_index.json"), "--out", out)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(os.listdir(out), [])

    def test_unreadable_tables_are_reported(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "broken.json")
            with open(path, "w", encoding="utf-8") as handle:
                handle.write('{"contexts": [')
            result = run_generator("--schema", path, "--check")
            self.assertEqual(result.returncode, 1)
            self.assertIn("not valid JSON", result.stderr)
            result = run_generator("--schema", os.path.join(folder, "missing.json"), "--check")
            self.assertEqual(result.returncode, 1)
            self.assertIn("cannot read the table", result.stderr)


def _alpha(raw):
    return raw["contexts"][0]["components"]


class TableMistakes(unittest.TestCase):
    """Each case breaks the valid small table in one place and names the expected message."""

    def mutations(self):
        def gap(raw):
            _alpha(raw)[3]["index"] = 7

        def duplicate_name(raw):
            _alpha(raw)[3]["name"] = "Health"

        def unknown_type(raw):
            _alpha(raw)[3]["fields"][0]["type"] = "quaternion"

        def bad_type_syntax(raw):
            _alpha(raw)[3]["fields"][0]["type"] = "list<int"

        def keyword_field(raw):
            _alpha(raw)[2]["fields"][1]["name"] = "class"

        def keyword_member(raw):
            _alpha(raw)[3]["name"] = "Default"

        def framework_member(raw):
            _alpha(raw)[3]["name"] = "Component"

        def event_without_listener_row(raw):
            _alpha(raw)[2]["events"].append({"listener": "HealthListener", "scope": "self", "on": "added"})

        def misnamed_event(raw):
            _alpha(raw)[2]["events"][0]["listener"] = "HealthRemovedListener"

        def listener_serving_nothing(raw):
            del _alpha(raw)[2]["events"][1]

        def shared_fields_disagree(raw):
            raw["contexts"][1]["components"][0]["kind"] = "data"
            raw["contexts"][1]["components"][0]["fields"] = [{"name": "value", "type": "int"}]

        def cleanup_name(raw):
            _alpha(raw)[4]["cleanup"]["system"] = "DestroyDestroyedSystem"

        def cleanup_without_order(raw):
            del _alpha(raw)[4]["cleanup"]["order"]

        def cleanup_order_gap(raw):
            _alpha(raw)[4]["cleanup"]["order"] = 2

        def flag_with_fields(raw):
            _alpha(raw)[5]["fields"] = [{"name": "value", "type": "int"}]

        def index_key_missing(raw):
            raw["entityIndices"][0]["keyField"] = "id"

        def index_not_listed(raw):
            raw["contexts"][1]["components"][2]["entityIndex"] = "Offers"

        def type_without_header(raw):
            raw["types"]["list"].pop("header")

        def wrong_total(raw):
            raw["totals"]["components"] = 10

        def owner_missing(raw):
            del _alpha(raw)[3]["ownedBy"]

        def owner_unknown(raw):
            _alpha(raw)[3]["ownedBy"] = "Scoring"

        def owner_not_a_name(raw):
            _alpha(raw)[3]["ownedBy"] = 5

        def listener_names_owner(raw):
            _alpha(raw)[0]["ownedBy"] = "Combat"

        def shared_owner_disagrees(raw):
            raw["contexts"][1]["components"][0]["ownedBy"] = "Core"

        return [
            ("gap", gap, "Alpha row 'Score' (index 7): indices must run 0, 1, 2, ... in row order; expected 3 here"),
            ("duplicate name", duplicate_name, "Alpha row 'Health' (index 3): duplicate component name, already at index 2"),
            ("unknown type", unknown_type, "Alpha row 'Score' (index 3): field 'value': unknown type 'quaternion'"),
            ("bad type syntax", bad_type_syntax, "Alpha row 'Score' (index 3): field 'value': unclosed '<'"),
            ("keyword field", keyword_field, "Alpha row 'Health' (index 2): field 'class' is a C++ keyword"),
            ("keyword member", keyword_member, "Alpha row 'Default' (index 3): member 'default' would be a C++ keyword"),
            ("framework member", framework_member,
             "Alpha row 'Component' (index 3): member 'AddComponent' would hide a member of the framework's classes"),
            ("event without listener row", event_without_listener_row,
             "Alpha row 'Health' (index 2): event listener 'HealthListener' has no listener row in context 'Alpha'"),
            ("misnamed event", misnamed_event,
             "Alpha row 'Health' (index 2): event any/added must be served by 'AnyHealthListener', not 'HealthRemovedListener'"),
            ("listener serving nothing", listener_serving_nothing,
             "Alpha row 'HealthRemovedListener' (index 1): listener row serves no event of its context"),
            ("shared fields disagree", shared_fields_disagree,
             "record class 'Ostrel.DestroyedComponent': Alpha row 'Destroyed' (index 4) and Beta row 'Destroyed' (index 0) disagree on the fields"),
            ("cleanup name", cleanup_name,
             "Alpha row 'Destroyed' (index 4): cleanup system must be named 'DestroyDestroyedAlphaSystem'"),
            ("cleanup without order", cleanup_without_order,
             "Alpha row 'Destroyed' (index 4): cleanup needs an 'order'"),
            ("cleanup order gap", cleanup_order_gap, "context 'Alpha': the cleanup orders [2] must run 1 to 1"),
            ("flag with fields", flag_with_fields, "Alpha row 'Captain' (index 5): a flag has no fields"),
            ("index key missing", index_key_missing,
             "entity index 1 'TouchId' (Beta): key field 'id' is not a field of 'TouchId'"),
            ("index not listed", index_not_listed,
             "Beta row 'Offers' (index 2): entity index 'Offers' is not in the list of entity indices"),
            ("type without header", type_without_header, "type 'list': a container type needs the 'header' that declares it"),
            ("wrong total", wrong_total, "totals: 'components' is stated as 10 but the rows give 9"),
            ("owner missing", owner_missing,
             "Alpha row 'Score' (index 3): needs 'ownedBy', the feature that owns it: a folder of Sources/Features, "
             "or Core"),
            ("owner unknown", owner_unknown,
             "Alpha row 'Score' (index 3): ownedBy 'Scoring' is neither a folder of Sources/Features nor Core"),
            ("owner not a name", owner_not_a_name,
             "Alpha row 'Score' (index 3): ownedBy '5' is neither a folder of Sources/Features nor Core"),
            ("listener names an owner", listener_names_owner,
             "Alpha row 'AnyHealthListener' (index 0): a listener row belongs to the feature of the component it "
             "serves and names no 'ownedBy'"),
            ("shared owner disagrees", shared_owner_disagrees,
             "record class 'Ostrel.DestroyedComponent': Alpha row 'Destroyed' (index 4) and Beta row 'Destroyed' "
             "(index 0) disagree on ownedBy"),
        ]

    def test_each_mistake_is_named(self):
        valid = load_fixture("small_table.json")
        self.assertEqual(problems_of(copy.deepcopy(valid)), [])
        for name, mutate, expected in self.mutations():
            with self.subTest(name):
                raw = copy.deepcopy(valid)
                mutate(raw)
                problems = problems_of(raw)
                self.assertTrue(any(expected in p for p in problems), "\n".join(problems) or "no problem found")


class FeatureFolders(unittest.TestCase):
    def test_owners_are_checked_against_the_folders_given(self):
        table = os.path.join(FIXTURES, "small_table.json")
        with tempfile.TemporaryDirectory() as folder:
            for name in ("Destroy", "Input", "Levels", "Shop", "Units"):
                os.mkdir(os.path.join(folder, name))
            # A file is not a feature folder.
            with open(os.path.join(folder, "Combat"), "w", encoding="utf-8") as handle:
                handle.write("")
            result = run_generator("--schema", table, "--features", folder, "--check")
            self.assertEqual(result.returncode, 1)
            self.assertIn("Alpha row 'Health' (index 2): ownedBy 'Combat' is neither a folder of Sources/Features "
                          "nor Core", result.stderr)
            self.assertEqual(result.stderr.count("error:"), 1, result.stderr)
            os.remove(os.path.join(folder, "Combat"))
            os.mkdir(os.path.join(folder, "Combat"))
            result = run_generator("--schema", table, "--features", folder, "--check")
            self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_missing_features_folder_is_reported(self):
        with tempfile.TemporaryDirectory() as folder:
            missing = os.path.join(folder, "Features")
            result = run_generator("--schema", os.path.join(FIXTURES, "small_table.json"), "--features", missing,
                                   "--check")
            self.assertEqual(result.returncode, 1)
            self.assertIn("cannot list the feature folders in %s" % missing, result.stderr)

    def test_the_default_folders_are_those_of_this_checkout(self):
        self.assertEqual(features.default_root(), os.path.join(ROOT, "Sources", "Features"))
        self.assertIn("Combat", features.available(features.default_root()))
        self.assertIn(features.CORE, features.available(features.default_root()))


class ProjectTable(unittest.TestCase):
    def test_the_project_table_is_valid(self):
        result = run_generator("--schema", TABLE, "--check")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_the_project_table_states_the_figures_of_the_tables(self):
        with open(TABLE, encoding="utf-8") as handle:
            raw = json.load(handle)
        contexts = {c["name"]: c for c in raw["contexts"]}
        self.assertEqual([c["name"] for c in raw["contexts"]], ["Game", "Input", "Meta", "Ui"])
        self.assertEqual({n: len(c["components"]) for n, c in contexts.items()},
                         {"Game": 119, "Input": 56, "Meta": 98, "Ui": 56})
        self.assertEqual(len(raw["entityIndices"]), 14)
        opened = [c for c in contexts["Ui"]["components"] if c["name"] == "Opened"][0]
        # A component lists its events in delivery order.
        self.assertEqual([e["listener"] for e in opened["events"]],
                         ["UiOpenedListener", "UiOpenedRemovedListener", "UiAnyOpenedListener"])


class GeneratedCode(unittest.TestCase):
    def render_small(self):
        table = schema.load(os.path.join(FIXTURES, "small_table.json"))
        validate.validate(table, FEATURES)
        return generate.render(table)

    def test_listed_outputs_are_the_written_files(self):
        result = run_generator("--schema", os.path.join(FIXTURES, "small_table.json"), "--list-outputs")
        self.assertEqual(result.returncode, 0, result.stderr)
        listed = sorted(result.stdout.strip().split(";"))
        with tempfile.TemporaryDirectory() as out:
            run_generator("--schema", os.path.join(FIXTURES, "small_table.json"), "--out", out)
            written = sorted(
                os.path.relpath(os.path.join(folder, name), out).replace(os.sep, "/")
                for folder, _, names in os.walk(out)
                for name in names
            )
        self.assertEqual(listed, written)
        self.assertIn("Alpha/AlphaEntity.h", listed)
        self.assertIn("Components/Interfaces/IDestroyedEntity.h", listed)

    def test_unchanged_files_are_not_rewritten(self):
        with tempfile.TemporaryDirectory() as out:
            run_generator("--schema", os.path.join(FIXTURES, "small_table.json"), "--out", out)
            path = os.path.join(out, "Alpha", "AlphaEntity.h")
            os.utime(path, (1, 1))
            run_generator("--schema", os.path.join(FIXTURES, "small_table.json"), "--out", out)
            self.assertEqual(os.stat(path).st_mtime, 1)

    def test_accessor_names_and_argument_order(self):
        files = self.render_small()
        entity = files["Alpha/AlphaEntity.h"]
        self.assertIn("Ostrel::HealthComponent& health() const", entity)
        self.assertIn("void AddHealth(int newValue, int newMax);", entity)
        self.assertIn("void AddAnyHealthListener(IAnyHealthListener* value);", entity)
        self.assertIn("void RemoveAnyHealthListener(IAnyHealthListener* value, bool removeComponentWhenEmpty = true);", entity)
        self.assertIn("bool isDestroyed() const noexcept override", entity)
        self.assertIn("public IDestroyedEntity", entity)
        context = files["Alpha/AlphaContext.cpp"]
        self.assertIn('Ostrel::ThrowUniqueAlreadySet(*this, "Score", "Ostrel.ScoreComponent", "scoreEntity");', context)
        interface = files["Events/Interfaces/IAnyHealthListener.h"]
        self.assertIn("virtual void OnAnyHealth(AlphaEntity* entity, int value, int max) = 0;", interface)
        removed = files["Events/Interfaces/IHealthRemovedListener.h"]
        self.assertIn("virtual void OnHealthRemoved(AlphaEntity* entity) = 0;", removed)
        record = files["Components/OffersComponent.h"]
        self.assertIn("std::shared_ptr<std::vector<int>> values{};", record)
        listeners = files["Events/Components/AnyHealthListenerComponent.h"]
        self.assertIn("std::shared_ptr<std::vector<ecs::ListenerRef<IAnyHealthListener>>> value{};", listeners)
        self.assertIn("class IAnyHealthListener : public ecs::EventListener {", interface)

    def test_records_name_the_feature_that_owns_them(self):
        raw = load_fixture("small_table.json")
        _alpha(raw)[3]["ownedBy"] = features.CORE
        table = schema.Schema(raw)
        validate.validate(table, FEATURES)
        files = generate.render(table)
        owned = "// Owned by the Combat feature (Sources/Features/Combat).\nstruct HealthComponent"
        self.assertIn(owned, files["Components/HealthComponent.h"])
        # A listener record belongs to the feature of the component whose event it serves.
        self.assertIn("// Owned by the Combat feature (Sources/Features/Combat).\nstruct AnyHealthListenerComponent",
                      files["Events/Components/AnyHealthListenerComponent.h"])
        self.assertIn("its meaning is kept with the core (Sources/Core).\nstruct ScoreComponent",
                      files["Components/ScoreComponent.h"])

    def test_every_file_of_the_project_table_opens_with_the_banner(self):
        # The banner is how a later run tells its own stale files from anything else in the folder.
        table = schema.load(TABLE)
        validate.validate(table, features.available(features.default_root()))
        files = generate.render(table)
        self.assertGreater(len(files), 300)
        self.assertEqual([path for path, text in files.items() if not text.startswith(cpp.BANNER)], [])

    def test_event_and_cleanup_systems_follow_the_rows(self):
        files = self.render_small()
        events = files["Events/AlphaEventSystems.cpp"]
        self.assertIn(
            "ecs::CallWithValues(listener, &IAnyHealthListener::OnAnyHealth, &entity, entity.health().value, "
            "entity.health().max);", events)
        self.assertIn("listener.OnHealthRemoved(&entity);", events)
        self.assertLess(events.index("Add(std::make_unique<AnyHealthEventSystem>"),
                        events.index("Add(std::make_unique<HealthRemovedEventSystem>"))
        header = files["Events/AlphaEventSystems.h"]
        self.assertIn("ecs::EventTarget::Self, ecs::EventType::Removed>", header)
        cleanup = files["Alpha/AlphaCleanupSystems.cpp"]
        self.assertIn("DestroyEntityCleanupSystem(contexts.alpha(), AlphaComponentsLookup::Destroyed, "
                      "\"DestroyDestroyedAlphaSystem\")", cleanup)
        self.assertIn("AlphaCleanupSystems::AlphaCleanupSystems(Contexts& contexts) : Feature(\"AlphaCleanupSystems\")",
                      cleanup)

    def test_digest_tables_name_each_records_fields_and_skip_listeners_and_flags(self):
        files = self.render_small()
        source = files["Alpha/AlphaComponentDigests.cpp"]
        self.assertIn("const auto& record = static_cast<const Ostrel::HealthComponent&>(component);", source)
        self.assertLess(source.index("ecs::DigestField(writer, record.value);"),
                        source.index("ecs::DigestField(writer, record.max);"))
        table = source[source.index("static const std::vector<ecs::ComponentDigestFn> digests{"):]
        # One entry per index: two listeners, Health, Score, two flags.
        self.assertEqual(table.count("nullptr,"), 4)
        self.assertLess(table.index("&DigestHealth,"), table.index("&DigestScore,"))
        self.assertIn("class AlphaComponentDigests {", files["Alpha/AlphaComponentDigests.h"])


def files_under(folder):
    return sorted(
        os.path.relpath(os.path.join(parent, name), folder).replace(os.sep, "/")
        for parent, _, names in os.walk(folder)
        for name in names
    )


class StaleOutputs(unittest.TestCase):
    """A run removes the files an earlier run wrote that the table no longer produces, and nothing else."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.out = os.path.join(self.folder.name, "Generated")
        self.table = os.path.join(self.folder.name, "table.json")

    def tearDown(self):
        self.folder.cleanup()

    def generate(self, raw):
        with open(self.table, "w", encoding="utf-8") as handle:
            json.dump(raw, handle)
        result = run_generator("--schema", self.table, "--out", self.out)
        self.assertEqual(result.returncode, 0, result.stderr)
        listed = run_generator("--schema", self.table, "--list-outputs").stdout.strip().split(";")
        return result.stdout, sorted(listed)

    def put(self, relative, text):
        path = os.path.join(self.out, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(text)

    def test_a_renamed_component_leaves_no_header_behind(self):
        raw = load_fixture("small_table.json")
        self.generate(raw)
        self.assertTrue(os.path.exists(os.path.join(self.out, "Components", "OffersComponent.h")))
        raw["contexts"][1]["components"][2]["name"] = "Bids"
        stdout, listed = self.generate(raw)
        self.assertEqual(files_under(self.out), listed)
        self.assertIn("Components/BidsComponent.h", listed)
        self.assertFalse(os.path.exists(os.path.join(self.out, "Components", "OffersComponent.h")))
        self.assertIn("removed Components/OffersComponent.h", stdout)

    def test_files_the_generator_did_not_write_are_kept(self):
        raw = load_fixture("small_table.json")
        self.generate(raw)
        kept = {
            "notes.txt": "a note\n",
            "Components/HandWritten.h": "#pragma once\n",
            # The banner counts only as the first line.
            "Components/Quoting.h": "// about the generator\n" + cpp.BANNER,
            "Components/Binary.bin": "\udcff",
        }
        for relative, text in kept.items():
            path = os.path.join(self.out, relative)
            with open(path, "w", encoding="utf-8", errors="surrogateescape") as handle:
                handle.write(text)
        os.makedirs(os.path.join(self.out, "Empty"))
        os.symlink(os.path.join(self.out, "Alpha", "AlphaEntity.h"), os.path.join(self.out, "Link.h"))
        stdout, listed = self.generate(raw)
        self.assertEqual(files_under(self.out), sorted(listed + list(kept) + ["Link.h"]))
        self.assertTrue(os.path.isdir(os.path.join(self.out, "Empty")))
        self.assertNotIn("removed", stdout)

    def test_stale_files_and_the_folders_they_leave_empty_go(self):
        raw = load_fixture("small_table.json")
        self.generate(raw)
        self.put("Old/Deeper/Stale.h", cpp.BANNER + "#pragma once\n")
        self.put("Alpha/AlphaEntity.h.tmp", cpp.BANNER + "// an interrupted write\n")
        self.put("Mixed/Stale.h", cpp.BANNER)
        self.put("Mixed/Mine.h", "#pragma once\n")
        stdout, listed = self.generate(raw)
        self.assertEqual(files_under(self.out), sorted(listed + ["Mixed/Mine.h"]))
        self.assertFalse(os.path.exists(os.path.join(self.out, "Old")))
        self.assertIn("removed Old/Deeper/Stale.h", stdout)
        self.assertIn("removed Alpha/AlphaEntity.h.tmp", stdout)


if __name__ == "__main__":
    unittest.main()
