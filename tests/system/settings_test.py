"""Communication settings end to end: orvex-cli --to ADDRESS settings get / write against orvex-sim on
a loopback address of its own per case, one unit of every family with settings."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from orvextest import Sim, Workdir, loopback_block  # noqa: E402

LANG_DIR = os.path.join(os.path.dirname(__file__), "..", "..", "res", "lang", "ja")


def table(name):
    texts = {}
    with open(os.path.join(LANG_DIR, name), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line and not line.startswith("#") and "\t" in line:
                key, text = line.split("\t", 1)
                texts[key] = text.replace("\\n", "\n")
    return texts


TEXTS = table("10_strings.tsv")
MAC = "02:00:00:00:55:%02X"

# Per family: the unit, the other unit answering beside it (a short read reaches both), the field
# the unit file sets, the fields a write changes, and the write's letter and frame length
# (N = 4 for the names "UNIT", M = 0).
FAMILIES = {
    "qmy_nc8": ({"modelCode": "%", "firmwareVersion": "0102", "settings": {"optResponseTimeout": 4000}},
                {"optResponseTimeout": 4000}, {"optResponseTimeout": 3000, "localPort": 9444}, "53", 480 + 4),
    "rz_nc8": ({"modelCode": "-", "firmwareVersion": "0102", "settings": {"useUnitTable": 1}},
               {"useUnitTable": 1}, {"checkAreaWords": 20, "peerAddress": "10.1.2.3"}, "53", 480 + 4),
    "converter": ({"modelCode": "@", "settings": {"delayLoopCount": 5}},
                  {"delayLoopCount": 5}, {"delayLoopCount": 7, "serverPort2": 9500}, "51", 77 + 4),
    # The JD-K4's own check (dialog 175) needs a station number and a source port other than the
    # listening port.
    "jd_k4": ({"modelCode": "T", "settings": {"outputRegister": 9000, "stationNumber": 1, "localPort": 0}},
              {"outputRegister": 9000}, {"outputRegister": 8000, "precision": 1}, "51", 89 + 4),
    "qm9_cnx2": ({"modelCode": "S", "settings": {"serverPort2": 9600}},
                 {"serverPort2": 9600}, {"serverPort2": 9700, "useUnitTable": 1}, "51", 202 + 4),
    "qm9_cpu": ({"modelCode": "Q", "settings": {"baudCode": 4}},
                {"baudCode": 4}, {"baudCode": 5, "connectionFlags": 1, "localPort": 9500}, "51", 202 + 4),
    "px8n_nu": ({"modelCode": "U", "settings": {"serverPort": 9101}},
                {"serverPort": 9101}, {"serverPort": 9102, "retryInterval": 9}, "51", 43 + 4),
    "px5n_y": ({"modelCode": "Y", "settings": {"serverPort": 80}},
               {"serverPort": 80, "extendedFormat": 1}, {"serverPort": 8080}, "51", 44 + 4),
}

# What the QM9 dialog writes besides the changes: no serial speed (baudCode 0), and the one port of
# the user connection in both fields (a client writes its source port).
CONFIRMED = {
    "qm9_cnx2": {"baudCode": 0},
    "qm9_cpu": {"baudCode": 0, "serverPort": 9500},
    # The JD-K4's dialog always writes the mode bytes 0x84 and 0.
    "jd_k4": {"protocolFlags": 0x84, "connectionFlags": 0},
}


class SettingsCommands(unittest.TestCase):
    def setUp(self):
        self.addr = "%s.2" % loopback_block()
        self.tmp = tempfile.mkdtemp(prefix="orvex-settings-")
        self.workdirs = []

    def tearDown(self):
        for w in self.workdirs:
            w.cleanup()

    def workdir(self):
        # The PX8N-NU ('U') and the QM9 NU-LAN ('R') are listed with the service file only.
        w = Workdir(service_file=True)
        self.workdirs.append(w)
        return w

    def changes_file(self, changes):
        path = os.path.join(self.tmp, "changes-%d.json" % len(os.listdir(self.tmp)))
        with open(path, "w", encoding="utf-8") as f:
            json.dump(changes, f)
        return path

    def writes(self, sim):
        return [line[2:] for line in sim.log_lines() if line[3] in ("51", "53")]

    def assertMessage(self, run, number, exit_code):
        self.assertEqual(run.returncode, exit_code, run.stderr)
        self.assertIn(TEXTS[str(number)].split("\n")[0], run.stderr)

    def family_round_trip(self, name):
        unit, shown, changes, letter, length = FAMILIES[name]
        units = [dict(unit, unitName="UNIT", macAddress=MAC % 1),
                 # Another unit with settings: it answers every short read too.
                 {"modelCode": "X", "unitName": "XTRA", "macAddress": MAC % 2}]
        with Sim(self.addr, units=units, workdir=self.tmp) as sim:
            w = self.workdir()
            got = w.cli("--to", self.addr, "settings", "get", MAC % 1)
            self.assertEqual(got.returncode, 0, got.stderr)
            before = json.loads(got.stdout)
            self.assertEqual(before["macAddress"], MAC % 1)
            self.assertEqual(before["modelCode"], unit["modelCode"])
            self.assertEqual(before["unitName"], "UNIT")
            self.assertEqual(before["unitNameHex"], "554E4954")
            for field, value in shown.items():
                self.assertEqual(before[field], value, field)
            self.assertEqual("outputRegister" in before, unit["modelCode"] == "T")

            written = w.cli("--to", self.addr, "settings", "write", MAC % 1, self.changes_file(changes))
            self.assertMessage(written, 10124, 0)
            [frame] = self.writes(sim)
            self.assertEqual(frame[:3], ["88", letter, "01"])  # directed mode: mode byte 1
            self.assertEqual(len(frame), length)

            after = json.loads(w.cli("--to", self.addr, "settings", "get", MAC % 1).stdout)
            expected = dict(before, **changes)
            expected.update(CONFIRMED.get(name, {}))
            self.assertEqual(after, expected)

    def test_qmy_nc8(self):
        self.family_round_trip("qmy_nc8")

    def test_rz_nc8(self):
        self.family_round_trip("rz_nc8")

    def test_converter(self):
        self.family_round_trip("converter")

    def test_converter_checks_refuse_before_the_write(self):
        """The converter's checks (those of dialog 153, in its order) refuse a write: the message,
        exit 2, nothing sent."""
        units = [{"modelCode": "@", "unitName": "UNIT", "macAddress": MAC % 1,
                  "settings": {"serverPort": 9001, "serverPort2": 9002}}]
        cases = (
            ({"serverPort": 0, "receiveTimeout": 5}, 61223, ()),
            ({"receiveTimeout": 5, "serverIdleTime": 1801}, 61224, ()),
            ({"receiveTimeout": 60241}, 61235, ()),  # 301 s
            ({"endWaitTime": 256, "serverPort2": 0}, 61232, ()),
            ({"receiveTimeout2": 9}, 61227, ()),
            ({"serverIdleTime2": 1801, "serverPort2": 9001}, 61228, ()),
            ({"serverPort2": 9001}, 61229, ()),
            # The count travels as one byte; it is judged before the ports.
            ({"delayLoopCount": 256, "serverPort": 0}, 61714, (0, 255)),
        )
        with Sim(self.addr, units=units, workdir=self.tmp) as sim:
            w = self.workdir()
            for changes, number, bounds in cases:
                with self.subTest(changes=changes):
                    run = w.cli("--to", self.addr, "settings", "write", MAC % 1, self.changes_file(changes))
                    self.assertEqual(run.returncode, 2, run.stderr)
                    text = TEXTS[str(number)].split("\n")[0]
                    for i, bound in enumerate(bounds):
                        text = text.replace("%%%d" % (i + 1), str(bound))
                    self.assertIn(text, run.stderr)
            self.assertEqual(self.writes(sim), [])
            # At the edges every check passes and the write goes out.
            edges = {"receiveTimeout": 60240, "serverIdleTime": 1800, "endWaitTime2": 255, "delayLoopCount": 255,
                     "serverPort": 32767, "serverPort2": 1}
            self.assertMessage(w.cli("--to", self.addr, "settings", "write", MAC % 1, self.changes_file(edges)),
                               10124, 0)
            self.assertEqual(len(self.writes(sim)), 1)

    def test_jd_k4(self):
        self.family_round_trip("jd_k4")

    def test_qm9_cnx2(self):
        self.family_round_trip("qm9_cnx2")

    def test_qm9_cpu(self):
        self.family_round_trip("qm9_cpu")

    def test_px8n_nu(self):
        self.family_round_trip("px8n_nu")

    def test_px5n_y(self):
        self.family_round_trip("px5n_y")

    def test_first_generation_cassette_needs_yes(self):
        units = [{"modelCode": "%", "firmwareVersion": "0100", "unitName": "UNIT", "macAddress": MAC % 1}]
        with Sim(self.addr, units=units, workdir=self.tmp) as sim:
            w = self.workdir()
            changes = self.changes_file({"baudCode": 3})
            asked = w.cli("--to", self.addr, "settings", "write", MAC % 1, changes)
            self.assertMessage(asked, 61242, 2)
            self.assertIn("--yes", asked.stderr)
            self.assertEqual(self.writes(sim), [])
            # The short read 0x88 0x50 and, with --yes, the short 'Q' frame ending baudCode, 0x00.
            self.assertMessage(w.cli("--to", self.addr, "settings", "write", MAC % 1, changes, "--yes"), 10124, 0)
            self.assertIn(["88", "50", "01"], [line[2:] for line in sim.log_lines()])
            [frame] = self.writes(sim)
            self.assertEqual(frame[:3], ["88", "51", "01"])
            self.assertEqual(frame[-2:], ["03", "00"])
            self.assertEqual(len(frame), 44 + 4)
            after = json.loads(w.cli("--to", self.addr, "settings", "get", MAC % 1).stdout)
            self.assertEqual(after["baudCode"], 3)
            self.assertEqual(after["extendedFormat"], 0)

    def test_qm9_checks_refuse_before_the_write(self):
        # The QM9 dialogs' checks (options first, then the user connection) refuse, nothing is sent.
        units = [{"modelCode": "Q", "unitName": "UNIT", "macAddress": MAC % 1}]
        with Sim(self.addr, units=units, workdir=self.tmp) as sim:
            w = self.workdir()
            for changes, number in (({"endWaitTime": 101}, 61299),
                                    ({"serverPort2": 9090, "serverPort": 9090}, 61270),
                                    ({"serverPort": 9095}, 61297),  # the tool connection's port
                                    ({"connectionFlags": 1, "localPort": 9090}, 61294),
                                    ({"connectionFlags": 1, "peerPort": 501}, 61293)):
                self.assertMessage(w.cli("--to", self.addr, "settings", "write", MAC % 1,
                                         self.changes_file(changes)), number, 2)
            self.assertEqual(self.writes(sim), [])

    def test_refusals_and_failures(self):
        units = [{"modelCode": "X", "macAddress": MAC % 1},
                 {"modelCode": "$", "macAddress": MAC % 2},
                 {"modelCode": "Y", "macAddress": MAC % 3, "silentFor": "P"},
                 {"modelCode": "U", "macAddress": MAC % 4, "results": {"Q": 3}}]
        with Sim(self.addr, units=units, workdir=self.tmp) as sim:
            w = self.workdir()
            good = self.changes_file({"serverPort": 81})
            # A family without settings: 10123 before any read.
            self.assertMessage(w.cli("--to", self.addr, "settings", "get", MAC % 2), 10123, 2)
            self.assertMessage(w.cli("--to", self.addr, "settings", "write", MAC % 2, good), 10123, 2)
            # A unit that does not answer the read: exit 3 with a message.
            silent = w.cli("--to", self.addr, "settings", "get", MAC % 3)
            self.assertEqual(silent.returncode, 3, silent.stderr)
            self.assertIn(MAC % 3, silent.stderr)
            # Files refused before anything is sent, and fields refused before the write.
            bad_json = os.path.join(self.tmp, "bad.json")
            with open(bad_json, "w") as f:
                f.write("{\"serverPort\": ")
            self.assertEqual(w.cli("--to", self.addr, "settings", "write", MAC % 1, bad_json).returncode, 2)
            self.assertEqual(w.cli("--to", self.addr, "settings", "write", MAC % 1,
                                   os.path.join(self.tmp, "missing.json")).returncode, 2)
            for changes, field in (({"serverPrt": 1}, "serverPrt"), ({"serverPort": "81"}, "serverPort"),
                                   ({"outputRegister": 1}, "outputRegister"),
                                   ({"macAddress": MAC % 9}, "macAddress")):
                run = w.cli("--to", self.addr, "settings", "write", MAC % 1, self.changes_file(changes))
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn(field, run.stderr)
            self.assertEqual(self.writes(sim), [])
            # The unit refuses the write: its failure message, exit 1.
            self.assertMessage(w.cli("--to", self.addr, "settings", "write", MAC % 4, good), 10117, 1)
            self.assertEqual(len(self.writes(sim)), 1)


if __name__ == "__main__":
    unittest.main()
