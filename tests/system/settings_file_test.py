"""Settings data files and the settings page end to end: orvex-cli --to ADDRESS settings save / load /
print against orvex-sim on a loopback address of its own per case."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from orvextest import Sim, Workdir, loopback_block  # noqa: E402
from settings_test import TEXTS  # noqa: E402

MAC = "02:00:00:00:66:%02X"


def unit(code, index, version, **settings):
    return {"modelCode": code, "unitName": "UNIT%d" % index, "macAddress": MAC % index,
            "firmwareVersion": version, "settings": settings}


class SettingsFiles(unittest.TestCase):
    def setUp(self):
        self.addr = "%s.2" % loopback_block()
        self.tmp = tempfile.mkdtemp(prefix="orvex-cfg-")
        self.w = Workdir()

    def tearDown(self):
        self.w.cleanup()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def cli(self, *args):
        return self.w.cli("--to", self.addr, "settings", *args)

    def get(self, mac):
        run = self.cli("get", mac)
        self.assertEqual(run.returncode, 0, run.stderr)
        return json.loads(run.stdout)

    def writes(self, sim):
        return [line[2:] for line in sim.log_lines() if line[3] in ("51", "53")]

    def test_save_from_one_unit_load_into_another_and_read_back(self):
        units = [unit("%", 1, "0120", optResponseTimeout=4321, serverPort=9111, useUnitTable=1),
                 unit("%", 2, "0120", optResponseTimeout=1000, serverPort=9222)]
        path = os.path.join(self.tmp, "unit1.cfg")
        with Sim(self.addr, units=units, workdir=self.tmp) as sim:
            source = self.get(MAC % 1)
            saved = self.cli("save", MAC % 1, path)
            self.assertEqual(saved.returncode, 0, saved.stderr)
            with open(path, "rb") as f:
                data = f.read()
            # "QMY_ETC", the format mark, the version bytes, 485 modulo 256, then the 'S' frame
            # (N = 5 for "UNIT1", M = 0) with the directed mode byte and the unit's MAC address.
            self.assertEqual(data[:12], b"QMY_ETC\x01\x03\x01\x20" + bytes([485 % 256]))
            self.assertEqual(len(data), 12 + 480 + 5)
            self.assertEqual(data[12:15], b"\x88S\x01")
            self.assertEqual(data[15:21], bytes.fromhex((MAC % 1).replace(":", "")))
            # Without --yes the question is shown and nothing is sent.
            asked = self.cli("load", MAC % 2, path)
            self.assertEqual(asked.returncode, 2, asked.stderr)
            self.assertIn(TEXTS["61205"], asked.stderr)
            self.assertIn("--yes", asked.stderr)
            self.assertEqual(self.writes(sim), [])
            loaded = self.cli("load", MAC % 2, path, "--yes")
            self.assertEqual(loaded.returncode, 0, loaded.stderr)
            self.assertIn(TEXTS["10124"], loaded.stderr)
            [frame] = self.writes(sim)
            self.assertEqual(frame[:3], ["88", "53", "01"])
            self.assertEqual(":".join(frame[3:9]), MAC % 2)  # the selected unit's MAC address
            self.assertEqual(len(frame), 480 + 5)
            # Unit 2 now holds unit 1's settings, its own MAC address kept.
            self.assertEqual(self.get(MAC % 2), dict(source, macAddress=MAC % 2))

    def test_files_that_name_their_unit_or_are_refused(self):
        units = [unit("-", 1, "0102", serverPort=9111), unit("-", 2, "0102", serverPort=9222),
                 unit("@", 3, "0103", delayLoopCount=4), unit("T", 4, "0102"),
                 dict(unit("%", 5, "0120"), silentFor="R")]
        rz = os.path.join(self.tmp, "rz.cfg")
        conv = os.path.join(self.tmp, "conv.cfg")
        with Sim(self.addr, units=units, workdir=self.tmp) as sim:
            self.assertEqual(self.cli("save", MAC % 1, rz).returncode, 0)
            self.assertEqual(self.cli("save", MAC % 3, conv).returncode, 0)
            # An RZ file goes to the unit it was saved from; the question says so.
            loaded = self.cli("load", MAC % 2, rz, "--yes")
            self.assertEqual(loaded.returncode, 0, loaded.stderr)
            self.assertIn(MAC.upper() % 1, loaded.stderr.upper())
            [frame] = self.writes(sim)
            self.assertEqual(":".join(frame[3:9]), MAC % 1)
            # A converter file for a cassette: refused, naming the file; nothing sent.
            refused = self.cli("load", MAC % 2, conv, "--yes")
            self.assertEqual(refused.returncode, 2, refused.stderr)
            self.assertIn(conv, refused.stderr)
            self.assertEqual(len(self.writes(sim)), 1)
            # A family without a settings file: 10123; a unit that does not answer: exit 3, no file.
            none = self.cli("save", MAC % 4, os.path.join(self.tmp, "t.cfg"))
            self.assertEqual(none.returncode, 2, none.stderr)
            self.assertIn(TEXTS["10123"], none.stderr)
            silent = self.cli("save", MAC % 5, os.path.join(self.tmp, "silent.cfg"))
            self.assertEqual(silent.returncode, 3, silent.stderr)
            self.assertFalse(os.path.exists(os.path.join(self.tmp, "silent.cfg")))
            self.assertFalse(os.path.exists(os.path.join(self.tmp, "t.cfg")))
            # A file that cannot be made: said so, naming it; exit 2.
            missing = os.path.join(self.tmp, "no", "unit.cfg")
            failed = self.cli("save", MAC % 1, missing)
            self.assertEqual(failed.returncode, 2, failed.stderr)
            self.assertIn(missing, failed.stderr)

    def test_print_lines_and_pdf(self):
        units = [unit("@", 3, "0103", receiveTimeout=60001, protocolFlags=129)]
        with Sim(self.addr, units=units, workdir=self.tmp):
            printed = self.cli("print", MAC % 3)
            self.assertEqual(printed.returncode, 0, printed.stderr)
            lines = printed.lines()
            self.assertEqual(lines[:3], ["-" * 41, "Type:Signal Converter", "Unit Version: 1. 0. 3"])
            self.assertIn("MAC:%s" % (MAC.lower() % 3), lines)
            self.assertIn("Unit Name:UNIT3", lines)
            self.assertIn("Protocol:Modbus/TCP", lines)
            self.assertIn("Modbus:ASCII Mode", lines)
            self.assertIn("COM1 Recv Timeout:61s", lines)
            if shutil.which("pdftotext") is None:
                self.skipTest("pdftotext (poppler-utils) is not installed")
            pdf = os.path.join(self.tmp, "page.pdf")
            self.assertEqual(self.cli("print", MAC % 3, "--pdf", pdf).returncode, 0)
            text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True).stdout
            at = 0
            for line in lines:
                found = text.find(line, at)
                self.assertGreaterEqual(found, 0, "%r not after %d in %r" % (line, at, text))
                at = found + len(line)


if __name__ == "__main__":
    unittest.main()
