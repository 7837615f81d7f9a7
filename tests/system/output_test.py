"""orvex-cli output UNIT on|off against orvex-sim on a loopback address."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from orvextest import Sim, Workdir, loopback_block  # noqa: E402

UNITS = [
    {"unitName": "sensor", "macAddress": "00:C0:8F:00:00:01", "modelCode": "T", "operatingState": 0},
    {"unitName": "starting", "macAddress": "00:C0:8F:00:00:02", "modelCode": "T", "operatingState": 2},
    {"unitName": "cassette", "macAddress": "00:C0:8F:00:00:03", "modelCode": "%"},
    {"unitName": "refuses", "macAddress": "00:C0:8F:00:00:04", "modelCode": "T", "results": {"f": 1}},
]


class ContinuousOutput(unittest.TestCase):
    def setUp(self):
        block = loopback_block()
        self.addr = "%s.2" % block
        self.tmp = tempfile.mkdtemp(prefix="orvex-sys-")
        self.work = Workdir()

    def tearDown(self):
        self.work.cleanup()

    def requests(self, sim):
        # Only the requests that are not searches.
        return [line[2:] for line in sim.log_lines() if line[2:4] != ["88", "40"]]

    def test_on_off_and_refusals(self):
        with Sim(self.addr, units=UNITS, workdir=self.tmp) as sim:
            on = self.work.cli("--to", self.addr, "output", "00:C0:8F:00:00:01", "on")
            self.assertEqual(on.returncode, 0, on.stderr)
            off = self.work.cli("--to", self.addr, "output", "00:C0:8F:00:00:01", "off")
            self.assertEqual(off.returncode, 0, off.stderr)
            self.assertEqual(self.requests(sim), [
                ["88", "66", "00", "00", "C0", "8F", "00", "00", "01", "09"],
                ["88", "66", "00", "00", "C0", "8F", "00", "00", "01", "00"],
            ])

            # Initialising: the message, exit 2, nothing sent.
            init = self.work.cli("--to", self.addr, "output", "00:C0:8F:00:00:02", "on")
            self.assertEqual(init.returncode, 2)
            # Text 10131 (not while initialising) of the Japanese table (shown as its key while a table lacks it).
            self.assertTrue("※初期化時には連続出力できません。" in init.stderr or "[10131]" in init.stderr,
                            init.stderr)
            # Not a JD-K4: exit 2, nothing sent.
            other = self.work.cli("--to", self.addr, "output", "00:C0:8F:00:00:03", "off")
            self.assertEqual(other.returncode, 2)
            self.assertEqual(len(self.requests(sim)), 2)

            # The unit refuses: its failure message, exit 1.
            refused = self.work.cli("--to", self.addr, "output", "00:C0:8F:00:00:04", "on")
            self.assertEqual(refused.returncode, 1, refused.stderr)
            self.assertEqual(len(self.requests(sim)), 3)

            bad = self.work.cli("--to", self.addr, "output", "00:C0:8F:00:00:01", "maybe")
            self.assertEqual(bad.returncode, 2)
            missing = self.work.cli("--to", self.addr, "output", "00:C0:8F:00:00:09", "on")
            self.assertEqual(missing.returncode, 3)

    def test_search_prints_the_list_texts(self):
        units = [{"unitName": "sensor", "macAddress": "00:C0:8F:00:00:01", "modelCode": "T",
                  "ipAddress": "10.0.0.3", "operatingState": 9, "listenPort": 80, "dhcp": 1,
                  "firmwareVersion": "0123", "status": 8}]
        with Sim(self.addr, units=units, workdir=self.tmp):
            run = self.work.cli("--to", self.addr, "search")
            self.assertEqual(run.returncode, 0, run.stderr)
            [line] = run.lines()
            cells = line.split("\t")
            self.assertEqual(cells[0:4], ["sensor", "10.0.0.3", "0080", "ON"])
            self.assertEqual(cells[5:7], ["00:C0:8F:00:00:01", "1.23 "])


if __name__ == "__main__":
    unittest.main()
