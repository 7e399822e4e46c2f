"""The layering check: a scratch tree with forbidden includes, the library
patterns one by one, and the command line."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path, PurePosixPath

REPO = Path(__file__).resolve().parents[3]
SCRIPT = REPO / "Tools" / "layering" / "check_layering.py"
FIXTURE = REPO / "Tests" / "Fixtures" / "Layering"
sys.path.insert(0, str(SCRIPT.parent))

import check_layering  # noqa: E402


class ScratchTreeTest(unittest.TestCase):
    def test_names_every_forbidden_include_by_file_line_and_edge(self):
        violations, count = check_layering.check_tree(FIXTURE)
        found = {(v.path, v.line, v.edge) for v in violations}
        self.assertEqual(
            found,
            {
                ("Engine/Core/Leaky.cpp", 3, "Engine -> Sources"),
                ("Engine/Core/Leaky.cpp", 4, "Engine -> App"),
                ("Sources/Features/Ship/Ship.h", 4, "Sources -> Engine/Core/Internal"),
                ("Sources/Features/Ship/Ship.h", 12, "Sources -> Bullet"),
                ("_OstrelCommon/Logger/Logger.h", 3, "_OstrelCommon -> App"),
                ("_OstrelCommon/Logger/Logger.h", 4, "_OstrelCommon -> ICU"),
                ("Input/Actions.h", 3, "Input -> SDL2"),
                ("App/Runner.h", 5, "App -> imgui"),
                ("App/Runner.h", 6, "App -> epoxy"),
            },
        )
        self.assertEqual(len(violations), len(found), "each include is reported once")
        # Tests/ and the README are not read; the seven layered files are.
        self.assertEqual(count, 7)

    def test_report_line_names_file_line_include_and_edge(self):
        violations, _ = check_layering.check_tree(FIXTURE)
        lines = {str(v) for v in violations}
        self.assertIn(
            'Engine/Core/Leaky.cpp:4: forbidden include "../../App/Runner.h" (edge: Engine -> App)', lines)

    def test_generated_code_is_checked_as_game_code(self):
        with tempfile.TemporaryDirectory() as scratch:
            generated = Path(scratch)
            (generated / "Game").mkdir()
            (generated / "Game" / "HealthComponent.h").write_text(
                '#pragma once\n#include "Engine/Core/Public.h"\n#include "Engine/Core/Internal/Table.h"\n')
            violations, _ = check_layering.check_tree(FIXTURE, generated)
        generated_violations = [(v.path, v.line, v.edge) for v in violations if "Generated" in v.path]
        self.assertEqual(generated_violations,
                         [("Sources/Generated/Game/HealthComponent.h", 3, "Sources -> Engine/Core/Internal")])


class EdgeTableTest(unittest.TestCase):
    # (including file, delimiter, included path, expected edge or None)
    CASES = [
        ("Engine/Ui/Canvas.h", '"', "Sources/Generated/Game/GameEntity.h", "Engine -> Sources"),
        ("Engine/Ui/Canvas.h", "<", "Input/Actions.h", "Engine -> Input"),
        ("Engine/Ui/Canvas.h", '"', "_OstrelCommon/Scripts/Logger.h", "Engine -> _OstrelCommon"),
        ("Engine/Physics/World.cpp", "<", "btBulletDynamicsCommon.h", None),
        ("Engine/Ecs/Entity.h", '"', "Engine/Ecs/Internal/OwnerSet.h", None),
        ("Engine/EcsEvents/EventSystem.h", '"', "Engine/Ecs/Internal/OwnerSet.h", None),
        ("Sources/Core/Boot.cpp", '"', "Engine/Ecs/Internal/OwnerSet.h", "Sources -> Engine/Ecs/Internal"),
        ("Sources/Core/Boot.cpp", '"', "Engine/Ecs/Internal/Deeper/Chunk.h", "Sources -> Engine/Ecs/Internal"),
        ("App/Main.cpp", '"', "Engine/Assets/Internal/DocumentParser.h", "App -> Engine/Assets/Internal"),
        ("Sources/Core/Boot.cpp", '"', "Engine/Ecs/Entity.h", None),
        ("Sources/Core/Boot.cpp", '"', "Engine/Internal.h", None),
        ("Sources/Core/Boot.cpp", '"', "App/Main.h", "Sources -> App"),
        ("Input/Actions.cpp", '"', "App/Main.h", "Input -> App"),
        ("App/Main.cpp", '"', "Sources/Core/Boot.h", None),
        ("App/Main.cpp", '"', "Input/Actions.h", None),
        ("Sources/Ui/Text.cpp", "<", "SDL_ttf.h", "Sources -> SDL2"),
        ("Sources/Audio/Sound.cpp", "<", "SDL_mixer.h", "Sources -> SDL2"),
        ("Sources/Audio/Sound.cpp", '"', "SDL.h", "Sources -> SDL2"),
        ("Sources/Physics/Ray.cpp", "<", "LinearMath/btVector3.h", "Sources -> Bullet"),
        ("Sources/Physics/Ray.cpp", "<", "BulletCollision/CollisionShapes/btBoxShape.h", "Sources -> Bullet"),
        ("Sources/Physics/Ray.cpp", "<", "bullet/btBulletCollisionCommon.h", "Sources -> Bullet"),
        ("Sources/Locale/Date.cpp", "<", "unicode/datefmt.h", "Sources -> ICU"),
        ("Sources/Render/Draw.cpp", "<", "GL/gl.h", "Sources -> OpenGL"),
        ("Sources/Debug/Panel.cpp", "<", "imgui_internal.h", "Sources -> imgui"),
        ("Sources/Debug/Panel.cpp", "<", "backends/imgui_impl_sdl2.h", "Sources -> imgui"),
        ("Sources/Art/Image.cpp", "<", "stb_image_write.h", "Sources -> stb"),
        ("Sources/Core/Boot.cpp", "<", "glm/gtc/quaternion.hpp", None),
        ("Sources/Core/Boot.cpp", "<", "fmt/format.h", None),
        ("Sources/Core/Boot.cpp", "<", "nlohmann/json.hpp", None),
        ("Sources/Core/Boot.cpp", "<", "unistd.h", None),
        ("Sources/Core/Boot.cpp", "<", "vector", None),
        ("Sources/Core/Boot.cpp", "<", "stdexcept", None),
        ("Sources/Core/Boot.cpp", "<", "bitset", None),
        ("Sources/Core/Boot.cpp", '"', "Sources/Core/bt.h", None),
    ]

    def test_edges(self):
        with tempfile.TemporaryDirectory() as empty:
            for source, delimiter, included, expected in self.CASES:
                with self.subTest(source=source, included=included):
                    logical = PurePosixPath(source)
                    target = check_layering.resolve(logical, delimiter, included, Path(empty))
                    self.assertEqual(check_layering.edge_of(logical, target, included), expected)

    def test_relative_include_is_resolved_beside_the_file(self):
        # "../../App/Runner.h" from Engine/Core/ only means App/ if it is read
        # from the including file's folder.
        logical = PurePosixPath("Engine/Core/Leaky.cpp")
        self.assertEqual(check_layering.resolve(logical, '"', "../../App/Runner.h", FIXTURE), "App/Runner.h")
        self.assertEqual(check_layering.resolve(logical, '"', "Internal/Table.h", FIXTURE),
                         "Engine/Core/Internal/Table.h")
        self.assertIsNone(check_layering.resolve(logical, "<", "SDL.h", FIXTURE))


class CommandLineTest(unittest.TestCase):
    def run_check(self, *args):
        return subprocess.run([sys.executable, str(SCRIPT), *args], capture_output=True, text=True, check=False)

    def test_fails_on_the_scratch_tree_and_prints_each_violation(self):
        result = self.run_check("--root", str(FIXTURE))
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(result.stdout.splitlines()), 9)
        self.assertIn("Input/Actions.h:3: forbidden include \"SDL2/SDL.h\" (edge: Input -> SDL2)", result.stdout)
        self.assertIn("9 forbidden include(s) in 7 files", result.stderr)

    def test_passes_on_a_tree_without_forbidden_includes(self):
        with tempfile.TemporaryDirectory() as scratch:
            root = Path(scratch)
            (root / "Engine" / "Core").mkdir(parents=True)
            (root / "Engine" / "Core" / "Log.h").write_text("#include <fmt/format.h>\n")
            (root / "Sources").mkdir()
            (root / "Sources" / "Boot.cpp").write_text('#include "Engine/Core/Log.h"\n')
            result = self.run_check("--root", str(root))
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("2 files, no forbidden include", result.stdout)

    def test_refuses_a_root_without_an_engine_folder(self):
        with tempfile.TemporaryDirectory() as scratch:
            result = self.run_check("--root", scratch)
        self.assertEqual(result.returncode, 2)
        self.assertIn("has no Engine/ folder", result.stderr)

    def test_refuses_a_missing_generated_folder(self):
        result = self.run_check("--root", str(FIXTURE), "--generated", str(FIXTURE / "NoSuchFolder"))
        self.assertEqual(result.returncode, 2)
        self.assertIn("does not exist", result.stderr)


if __name__ == "__main__":
    unittest.main()
