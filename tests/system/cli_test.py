"""orvex-cli as a program: its version and help, and how it ends when the network misbehaves
(hostile responders on loopback addresses of a block of its own)."""
import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from orvextest import Workdir, loopback_block  # noqa: E402


class CliProgram(unittest.TestCase):
    def setUp(self):
        self.block = loopback_block()
        self.tmp = tempfile.mkdtemp(prefix="orvex-cli-sys-")
        self.workdirs = []

    def tearDown(self):
        for w in self.workdirs:
            w.cleanup()

    def workdir(self, **kw):
        w = Workdir(**kw)
        self.workdirs.append(w)
        return w

    def addr(self, n):
        return "%s.%d" % (self.block, n)

    def test_version_and_exit_codes_in_help(self):
        w = self.workdir()
        run = w.cli("--version")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout.strip(), "orvex-cli " + os.environ["ORVEX_VERSION"])

        run = w.cli("--help")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("--version", run.stdout)
        footer = run.stdout[run.stdout.index("Exit codes:"):]
        self.assertEqual([int(code) for code in re.findall(r"^\s+(\d)\s", footer, re.M)], [0, 1, 2, 3, 4])


if __name__ == "__main__":
    unittest.main()
