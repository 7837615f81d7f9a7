"""The change log end to end: each command that writes to a unit, run once with the real
orvex-cli against orvex-sim on loopback addresses 127.0.0.55 and 127.0.0.56, leaves one line in
the log beside the settings file, which `orvex-cli log` prints; no password or login text is in
it. A log that cannot be written is reported once and stops nothing."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from firmware_test import loader_image  # noqa: E402
from orvextest import Sim, Workdir  # noqa: E402
from plan_test import plan_text, row_prefix  # noqa: E402

MAC = "02:00:00:00:56:%02X"
LOG_TEXTS = {}
with open(os.path.join(os.path.dirname(__file__), "..", "..", "res", "lang", "ja", "90_changes.tsv"),
          encoding="utf-8") as f:
    for line in f:
        if "\t" in line and not line.startswith("#"):
            key, text = line.rstrip("\n").split("\t", 1)
            LOG_TEXTS[key] = text


class ChangeLog(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="orvex-log-")
        self.work = Workdir()

    def tearDown(self):
        self.work.cleanup()

    def path(self, name, data):
        path = os.path.join(self.tmp, name)
        with open(path, "wb" if isinstance(data, bytes) else "w") as f:
            f.write(data)
        return path

    def test_one_line_per_write_without_secrets(self):
        address = "127.0.0.55"
        units = [
            {"modelCode": "%", "unitName": "NC8", "macAddress": MAC % 1, "ipAddress": "192.168.1.5",
             "firmwareVersion": "0102"},
            {"modelCode": "$", "unitName": "LOG", "macAddress": MAC % 2, "ipAddress": "192.168.1.6"},
            {"modelCode": "T", "unitName": "K4", "macAddress": MAC % 3, "ipAddress": "192.168.1.7"},
            {"modelCode": "Q", "unitName": "CPU", "macAddress": MAC % 4, "results": {"A": 2}},
        ]
        w = self.work
        with Sim(address, units=units, workdir=self.tmp):
            runs = [
                w.cli("--to", address, "set-ip", MAC % 1, "--ip", "192.168.1.50", "--name", "LINE-2"),
                w.cli("--to", address, "set-ip", MAC % 2, "--dhcp", "--user", "Operat0r", "--password", "-",
                      input="Pw-Secret1\n"),
                w.cli("--to", address, "set-ip", MAC % 4, "--name", "X"),  # the unit refuses it
                w.cli("--to", address, "settings", "write", MAC % 1,
                      self.path("changes.json", json.dumps({"localPort": 9444}))),
                w.cli("--to", address, "settings", "save", MAC % 1, os.path.join(self.tmp, "line.cfg")),  # a read: no line
                w.cli("--to", address, "settings", "load", MAC % 1, os.path.join(self.tmp, "line.cfg"), "--yes"),
                w.cli("--to", address, "set-mac", MAC % 1, MAC % 0x21),
                w.cli("--to", address, "output", MAC % 3, "on"),
                w.cli("--to", address, "firmware", MAC % 3, self.path("fw.bin", loader_image(1024)), "--password",
                      "-", input="Fw-Secret2\n"),
            ]
            self.assertEqual([r.returncode for r in runs], [0, 0, 1, 0, 0, 0, 0, 0, 0], [r.stderr for r in runs])
            log = w.cli("log")
        self.assertEqual(log.returncode, 0, log.stderr)
        lines = log.lines()
        self.assertEqual(len(lines), len(runs) - 1, log.stdout)
        fields = [line.split("\t") for line in lines]
        self.assertTrue(all(len(f) == 6 for f in fields), lines)
        self.assertEqual([(f[1], f[2], f[3], f[5]) for f in fields], [
            (MAC % 1, "%", "set-ip", "done"),
            (MAC % 2, "$", "set-ip", "done"),
            (MAC % 4, "Q", "set-ip", "refused (result 2)"),
            (MAC % 1, "%", "settings-write", "done"),
            (MAC % 1, "%", "settings-load", "done"),
            (MAC % 1, "%", "set-mac", "done"),
            (MAC % 3, "T", "output", "done"),
            (MAC % 3, "T", "firmware", "done"),
        ])
        self.assertRegex(fields[0][0], r"^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$")
        self.assertEqual(fields[0][4],
                         'name="LINE-2" dhcp=0 ip=192.168.1.50 mask=255.255.255.0 gateway=192.168.1.1')
        self.assertEqual(fields[1][4], "dhcp=1")  # the logger's user name is a login text
        self.assertIn("localPort=9444", fields[3][4])
        self.assertRegex(fields[4][4], r'^file="line\.cfg" letter=[QS] bytes=\d+$')
        self.assertEqual(fields[5][4], "mac=%s" % (MAC % 0x21))
        self.assertEqual(fields[6][4], "output=on")
        self.assertEqual(fields[7][4], 'path=loader file="fw.bin" size=1024')
        # Passwords, user names and fixed unit passwords never reach the log.
        text = open(os.path.join(w.path, "orvex-changes.log"), encoding="utf-8").read()
        for secret in ("Pw-Secret1", "Operat0r", "Fw-Secret2", "QMYNU", "qxv", "admin"):
            self.assertNotIn(secret, text)

    def test_a_log_that_cannot_be_written_is_reported_once_and_stops_nothing(self):
        address = "127.0.0.56"
        units = [{"modelCode": "Q", "macAddress": MAC % n, "ipAddress": "192.168.1.%d" % n} for n in (1, 2, 3)]
        os.mkdir(os.path.join(self.work.path, "orvex-changes.log"))  # no file can be made there
        notice = LOG_TEXTS["LOG.cannotWrite"].split("%s")[0]
        with Sim(address, units=units, workdir=self.tmp):
            rows = [[MAC % n, "10.0.0.%d" % n, "", "", "", ""] for n in (1, 2, 3)]
            run = self.work.cli("--to", address, "apply", self.path("plan.csv", plan_text(rows)))
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            self.assertEqual(run.stderr.count(notice), 1, run.stderr)
            self.assertEqual(len(run.lines()), 3)
            for n, line in enumerate(run.lines(), start=1):
                self.assertTrue(line.startswith(row_prefix("CLI.apply.done", n + 1, MAC % n)), line)


if __name__ == "__main__":
    unittest.main()
