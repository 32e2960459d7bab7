"""The layer checker's rules on small link graphs: it must name a cycle, a
game library linking one above it or one beside it, and a game library
that has gone missing, and pass a graph that keeps the order."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
import check_layers  # noqa: E402


def keeps_order():
    return {
        "rg_core": set(),
        "rg_game_core": {"rg_core"},
        "rg_game_uikit": {"rg_game_core"},
        "rg_game_services": {"rg_game_core"},
        "rg_game_battle": {"rg_game_core", "rg_game_uikit", "rg_game_services"},
        "rg_game_menu": {"rg_game_battle", "rg_game_core"},
        "rg_game_screens": {"rg_game_menu", "rg_game_battle"},
        "rearguard": {"rg_game_screens", "rearguard"},
    }


class LayerRules(unittest.TestCase):
    def test_a_graph_in_layer_order_passes(self):
        self.assertEqual(check_layers.problems(keeps_order()), [])

    def test_breaches_are_named(self):
        cases = [
            ("cycle through engine libraries", [("rg_core", "rg_game_core")], "cycle: "),
            ("core links the battle", [("rg_game_core", "rg_game_battle")], "rg_game_core links rg_game_battle"),
            ("battle links the menu", [("rg_game_battle", "rg_game_menu")], "rg_game_battle links rg_game_menu"),
            ("uikit links services beside it", [("rg_game_uikit", "rg_game_services")],
             "rg_game_uikit links rg_game_services"),
        ]
        for name, edges, expected in cases:
            with self.subTest(name):
                graph = keeps_order()
                for a, b in edges:
                    graph[a].add(b)
                found = check_layers.problems(graph)
                self.assertTrue(any(expected in p for p in found), found)

    def test_a_missing_game_library_is_named(self):
        graph = keeps_order()
        del graph["rg_game_uikit"]
        graph["rg_game_battle"].discard("rg_game_uikit")
        self.assertEqual(check_layers.problems(graph), ["rg_game_uikit is not a library of the build"])


if __name__ == "__main__":
    unittest.main()
