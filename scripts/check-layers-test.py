#!/usr/bin/env python3
"""The layer check on small trees of its own: a tree whose includes point down passes, and an include
that points up or sideways, or a table that is not closed, fails it with the place named."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parent / 'check-layers.py'

TABLE = """# lowest first
platform:
data: platform
kit: data platform
services: kit data platform
crowd: kit data platform
app: crowd services kit data platform
"""

# Every include here points down or stays in its box.
CLEAN = {
    'src/platform/util/Log.h': '#pragma once\n#include <string>\n',
    'src/game/data/Config.cpp': '#include "data/Config.h"\n#include "platform/util/Log.h"\n',
    'src/game/kit/Pool.h': '#pragma once\n#include "data/Config.h"\n',
    'src/game/crowd/Crowd.cpp': '#include "kit/Pool.h"\n#include "platform/util/Log.h"\n',
    'src/app/Main.cpp': '#include "crowd/Crowd.h"\n#include "services/Ads.h"\n',
}


class CheckLayersTest(unittest.TestCase):
    def run_check(self, files, table=TABLE):
        with tempfile.TemporaryDirectory() as root:
            for relative, text in {'src/layers.txt': table, **files}.items():
                path = pathlib.Path(root) / relative
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
            return subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)

    def test_a_tree_whose_includes_point_down_passes(self):
        result = self.run_check(CLEAN)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn('every include points down', result.stdout)

    def test_an_include_that_points_up_or_sideways_fails_naming_file_and_line(self):
        cases = [
            ('up', 'src/game/data/Config.cpp', '#include "data/Config.h"\n\n#include "kit/Pool.h"\n',
             'src/game/data/Config.cpp:3: data includes kit'),
            ('sideways', 'src/game/crowd/Crowd.h', '#pragma once\n# include "services/Ads.h"\n',
             'src/game/crowd/Crowd.h:2: crowd includes services'),
            ('platform names the game', 'src/platform/util/Log.cpp', '#include "app/Main.h"\n',
             'src/platform/util/Log.cpp:1: platform includes app'),
        ]
        for name, relative, text, fault in cases:
            with self.subTest(name):
                result = self.run_check({**CLEAN, relative: text})
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                faults = result.stdout.splitlines()
                self.assertEqual(len(faults), 1, result.stdout)
                self.assertTrue(faults[0].startswith(fault), result.stdout)
                self.assertIn('1 include(s) against src/layers.txt', result.stderr)

    def test_a_table_that_is_not_closed_fails(self):
        # app may include crowd but not kit, which crowd may.
        table = TABLE.replace('app: crowd services kit data platform', 'app: crowd services data platform')
        result = self.run_check(CLEAN, table)
        self.assertEqual(result.returncode, 1)
        self.assertIn('src/layers.txt: app may include crowd but not what crowd may: kit', result.stdout)


if __name__ == '__main__':
    unittest.main()
