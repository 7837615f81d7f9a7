"""IP and MAC address setting end to end: orvex-cli --to ADDRESS set-ip / set-mac against orvex-sim on
loopback addresses 127.0.0.40 to 127.0.0.49 (one per case, so the cases run in parallel)."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from orvextest import Sim, Workdir  # noqa: E402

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


def hexbytes(data):
    return ["%02X" % b for b in data]


def frame(*parts):
    out = []
    for p in parts:
        out += hexbytes(p.encode("ascii") if isinstance(p, str) else bytes(p))
    return out


def counted(text):
    return [len(text)] + list(text.encode("ascii"))


MAC_TEXT = "02:00:00:00:40:%02X"


def mac(n):
    return [0x02, 0x00, 0x00, 0x00, 0x40, n]


class AddressCommands(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="orvex-addr-")
        self.workdirs = []

    def tearDown(self):
        for w in self.workdirs:
            w.cleanup()

    def workdir(self):
        w = Workdir()
        self.workdirs.append(w)
        return w

    def requests(self, sim):
        """The request bytes the simulator received, without the search requests."""
        return [line[2:] for line in sim.log_lines() if line[3] != "40"]

    def assertMessage(self, run, number, exit_code):
        self.assertEqual(run.returncode, exit_code, run.stderr)
        self.assertIn(TEXTS[str(number)].split("\n")[0], run.stderr)

    def test_set_ip_frames_and_success(self):
        address = "127.0.0.40"
        units = [
            {"modelCode": "%", "unitName": "NC8", "macAddress": MAC_TEXT % 1, "ipAddress": "192.168.1.5",
             "subnetMask": "255.255.255.0", "defaultGateway": "192.168.1.1", "firmwareVersion": "0200"},
            {"modelCode": "&", "unitName": "HV", "macAddress": MAC_TEXT % 2, "ipAddress": "192.168.1.6",
             "listenPort": 5000},
            {"modelCode": "$", "macAddress": MAC_TEXT % 3, "ipAddress": "192.168.1.7", "dhcp": 0},
        ]
        with Sim(address, units=units, workdir=self.tmp) as sim:
            w = self.workdir()
            runs = [
                w.cli("--to", address, "set-ip", MAC_TEXT % 1, "--ip", "192.168.1.20", "--name", "LINE-2"),
                w.cli("--to", address, "set-ip", "192.168.1.6", "--port", "8500", "--name", "LINE1"),
                w.cli("--to", address, "set-ip", MAC_TEXT % 3, "--dhcp", "--user", "admin", "--password", "-",
                      input="qxv\n"),
            ]
            for run in runs:
                self.assertMessage(run, 10109, 0)
            self.assertEqual(self.requests(sim), [
                # Directed mode: mode byte 1; the QM-Y's fixed password follows the name.
                frame([0x88, 0x41, 0x01], mac(1), counted("LINE-2"), counted("QMYNU"), [0],
                      [192, 168, 1, 20, 255, 255, 255, 0, 192, 168, 1, 1]),
                frame([0x88, 0x41, 0x01], mac(2), counted("LINE1"), [0], [0],
                      [192, 168, 1, 6, 255, 255, 255, 0, 192, 168, 1, 1], [0x21, 0x34, 0, 0]),
                frame([0x88, 0x41, 0x01], mac(3), counted("admin"), counted("qxv"), [1]),
            ])
            # The unit passwords are never printed.
            for run in runs:
                for text in ("QMYNU", "qxv"):
                    self.assertNotIn(text, run.stdout + run.stderr)

    def test_set_ip_refusals_send_nothing(self):
        address = "127.0.0.41"
        units = [{"modelCode": "X", "macAddress": MAC_TEXT % 1}, {"modelCode": "&", "macAddress": MAC_TEXT % 2}]
        with Sim(address, units=units, workdir=self.tmp) as sim:
            w = self.workdir()
            self.assertMessage(w.cli("--to", address, "set-ip", MAC_TEXT % 1, "--ip", "0.1.2.3"), 61301, 2)
            run = w.cli("--to", address, "set-ip", MAC_TEXT % 2, "--port", "80")
            self.assertEqual(run.returncode, 2)
            self.assertIn("1025", run.stderr)
            self.assertIn("32767", run.stderr)
            self.assertEqual(w.cli("--to", address, "set-ip", MAC_TEXT % 1, "--port", "5000").returncode, 2)
            self.assertEqual(self.requests(sim), [])

    def test_set_ip_unit_errors(self):
        address = "127.0.0.42"
        units = [{"modelCode": "Q", "macAddress": MAC_TEXT % 1, "results": {"A": 2}},
                 {"modelCode": "Q", "macAddress": MAC_TEXT % 2, "results": {"A": 9}}]
        with Sim(address, units=units, workdir=self.tmp):
            w = self.workdir()
            self.assertMessage(w.cli("--to", address, "set-ip", MAC_TEXT % 1, "--name", "X"), 10111, 1)
            run = w.cli("--to", address, "set-ip", MAC_TEXT % 2, "--name", "X")
            self.assertMessage(run, 10119, 1)
            self.assertIn("0x09(H)", run.stderr)

    def test_set_ip_passes_over_result_7(self):
        address = "127.0.0.43"
        units = [{"modelCode": "T", "macAddress": MAC_TEXT % 1, "sendNotFinalFirst": True}]
        with Sim(address, units=units, workdir=self.tmp):
            self.assertMessage(self.workdir().cli("--to", address, "set-ip", MAC_TEXT % 1, "--name", "X"), 10109, 0)

    def test_set_ip_time_out(self):
        # The unit is found but never answers 'A': the wait ends after 8 seconds.
        address = "127.0.0.44"
        units = [{"modelCode": "S", "macAddress": MAC_TEXT % 1, "silentFor": "A"}]
        with Sim(address, units=units, workdir=self.tmp):
            self.assertMessage(self.workdir().cli("--to", address, "set-ip", MAC_TEXT % 1, "--name", "X"), 10112, 1)

    def test_set_ip_keeps_the_units_own_name(self):
        # Without --name the unit's name goes back byte for byte: NEC extension characters, a byte
        # that is no CP932 text and an embedded NUL included.
        address = "127.0.0.46"
        name = [0xED, 0x40, 0x87, 0x90, 0xFF, 0x00, 0x41]
        units = [{"modelCode": "%", "macAddress": MAC_TEXT % 1, "unitNameBytes": bytes(name).hex()}]
        with Sim(address, units=units, workdir=self.tmp) as sim:
            w = self.workdir()
            self.assertMessage(w.cli("--to", address, "set-ip", MAC_TEXT % 1, "--ip", "192.168.1.20"), 10109, 0)
            # A name the code page cannot hold is refused and nothing is sent.
            run = w.cli("--to", address, "set-ip", MAC_TEXT % 1, "--name", "caf\u00e9")
            self.assertEqual(run.returncode, 2, run.stderr)
            self.assertIn("U+00E9", run.stderr)
            self.assertEqual(self.requests(sim), [
                frame([0x88, 0x41, 0x01], mac(1), [len(name)] + name, counted("QMYNU"), [0],
                      [192, 168, 1, 20, 255, 255, 255, 0, 192, 168, 1, 1]),
            ])

    def test_changes_show_in_the_next_search(self):
        # The simulator takes what it accepts, as a unit does after its restart.
        address = "127.0.0.47"
        units = [{"modelCode": "Q", "macAddress": MAC_TEXT % 1, "unitName": "OLD", "ipAddress": "192.168.1.5"}]
        with Sim(address, units=units, workdir=self.tmp):
            w = self.workdir()
            self.assertMessage(w.cli("--to", address, "set-ip", MAC_TEXT % 1, "--ip", "10.9.8.7", "--mask",
                                     "255.0.0.0", "--gateway", "10.9.8.1", "--name", "NEW"), 10109, 0)
            self.assertMessage(w.cli("--to", address, "set-mac", MAC_TEXT % 1, MAC_TEXT % 0x21), 10122, 0)
            run = w.cli("--to", address, "--json", "search")
            self.assertEqual(run.returncode, 0, run.stderr)
            [unit] = run.units()
            self.assertEqual((unit["macAddress"], unit["ipAddress"], unit["subnetMask"], unit["defaultGateway"],
                              unit["unitName"], unit["dhcp"]),
                             (MAC_TEXT % 0x21, "10.9.8.7", "255.0.0.0", "10.9.8.1", "NEW", 0))

    def test_set_mac(self):
        address = "127.0.0.45"
        units = [{"modelCode": "%", "macAddress": MAC_TEXT % 1},
                 {"modelCode": "%", "macAddress": MAC_TEXT % 2, "results": {"B": 2}}]
        with Sim(address, units=units, workdir=self.tmp) as sim:
            w = self.workdir()
            self.assertMessage(w.cli("--to", address, "set-mac", MAC_TEXT % 1, "02:00:00:00:40:81"), 10122, 0)
            self.assertMessage(w.cli("--to", address, "set-mac", MAC_TEXT % 2, "02:00:00:00:40:82"), 10111, 1)
            self.assertMessage(w.cli("--to", address, "set-mac", MAC_TEXT % 1, "02:00:00:00:40:100"), 10121, 2)
            # The mode byte of 'B' stays 0 in directed mode; the access code closes the request.
            expected = frame([0x88, 0x42, 0x00], mac(1), counted("admin"), counted("qxv"), mac(0x81), [0, 0],
                             "537912")
            requests = self.requests(sim)
            self.assertEqual(len(expected), 33)
            self.assertEqual(requests[0], expected)
            self.assertEqual(len(requests), 2)  # the refused address sent nothing


if __name__ == "__main__":
    unittest.main()
