#!/usr/bin/env python3
"""scripts/folder-deps check on small source trees: what it lets through, what it reports, when it fails."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "folder-deps"
FLOORS = "platform\ncore framework\nlevel\ntools: core platform\n"
BASE = {"platform/file.h": "", "core/store.h": '#include "platform/file.h"\n', "framework/panel.h": "",
        "level/game.h": "", "tools/tool.cpp": '#include "core/store.h"\n#include "platform/file.h"\n'}

# name, files added to BASE, known entries, whether the check passes, lines its report must hold
CASES = [
    ("a clean tree",
     {"level/game.cpp": '#include "game.h"\n#include "core/store.h"\n  #  include "framework/panel.h"\n'},
     [], True, ["0 breaks of the floors, 0 new, 0 stale"]),
    ("an include of a file outside src/", {"core/store.cpp": '#include "gtest/gtest.h"\n'}, [], True, []),
    ("an include up a floor", {"core/store.cpp": '#include "level/game.h"\n'},
     [], False, ["NEW    core/store.cpp -> level/game.h"]),
    ("an include sideways on one floor", {"framework/panel.cpp": '#include "core/store.h"\n'},
     [], False, ["NEW    framework/panel.cpp -> core/store.h"]),
    ("a wing reaching past the folders it stands on", {"tools/tool.h": '#include "framework/panel.h"\n'},
     [], False, ["NEW    tools/tool.h -> framework/panel.h"]),
    ("a floor including the wing", {"level/game.cpp": '#include "tools/tool.h"\n'},
     [], False, ["NEW    level/game.cpp -> tools/tool.h"]),
    ("a known include up a floor", {"core/store.cpp": '#include "level/game.h"\n'},
     ["core/store.cpp -> level/game.h"], True, ["known  core/store.cpp -> level/game.h"]),
    ("a cycle closed by an allowed include under a known one",
     {"core/store.cpp": '#include "level/game.h"\n', "level/game.cpp": '#include "core/store.h"\n'},
     ["core/store.cpp -> level/game.h"], False,
     ["cycle between core level, for example core -> level -> core", "NEW    cycle: core level"]),
    ("a stale entry of the known list", {}, ["core/store.cpp -> level/game.h"], False,
     ["STALE  core/store.cpp -> level/game.h"]),
    ("a folder on no floor", {"audio/sounds.h": ""}, [], False, ["src/audio is on no floor"]),
]


class FolderDepsCheck(unittest.TestCase):
    def test_cases(self):
        for name, files, known, passes, report in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                root = pathlib.Path(folder)
                for path, text in {**BASE, **files}.items():
                    (root / "src" / path).parent.mkdir(parents=True, exist_ok=True)
                    (root / "src" / path).write_text(text)
                (root / "floors.txt").write_text(FLOORS)
                (root / "known.txt").write_text("# known breaks\n" + "".join(entry + "\n" for entry in known))
                run = subprocess.run([sys.executable, SCRIPT, "check", "--src", root / "src",
                                      "--floors", root / "floors.txt", "--known", root / "known.txt"],
                                     capture_output=True, text=True)
                self.assertEqual(run.returncode == 0, passes, run.stdout + run.stderr)
                lines = run.stdout.splitlines()
                for line in report:
                    self.assertTrue(any(l.startswith(line) for l in lines), f"{line!r} missing from\n{run.stdout}")


if __name__ == "__main__":
    unittest.main()
