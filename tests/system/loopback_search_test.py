"""Directed searches against orvex-sim on loopback addresses: orvex-cli --to ADDRESS search."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from orvextest import ALL_CODES, SERVICE_CODES, Sim, Workdir, loopback_block  # noqa: E402

LISTED_BY_DEFAULT = ALL_CODES - SERVICE_CODES


class LoopbackSearch(unittest.TestCase):
    def setUp(self):
        self.block = loopback_block()
        self.tmp = tempfile.mkdtemp(prefix="orvex-sys-")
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

    def codes(self, run):
        self.assertEqual(run.returncode, 0, run.stderr)
        return {u["modelCode"] for u in run.units()}

    def test_family_filter_and_service_file(self):
        # The built-in set: one unit of every model code and one of an unknown code.
        with Sim(self.addr(2), workdir=self.tmp) as sim:
            plain = self.workdir()
            run = plain.cli("--to", self.addr(2), "--json", "search")
            self.assertEqual(self.codes(run), LISTED_BY_DEFAULT)
            self.assertEqual(run.stderr, "")

            service = self.workdir(service_file=True)
            self.assertEqual(self.codes(service.cli("--to", self.addr(2), "--json", "search")), ALL_CODES)

            qm9_off = self.workdir(settings={("Enviroment", "Filter QM9"): 0}, service_file=True)
            self.assertEqual(self.codes(qm9_off.cli("--to", self.addr(2), "--json", "search")),
                             ALL_CODES - set("QRS"))

            other = self.workdir(settings={("Enviroment", "Filter Other"): 1})
            self.assertEqual(self.codes(other.cli("--to", self.addr(2), "--json", "search")),
                             LISTED_BY_DEFAULT | {"Z"})

            # Each search was a directed one (mode byte 1), and --to wrote nothing to the store.
            requests = [line[2:] for line in sim.log_lines()]
            self.assertEqual(requests, [["88", "40", "01"]] * 4)
            self.assertNotIn("use_checkflg", plain.settings_text())
            self.assertNotIn("ipaddress", plain.settings_text())

    def test_text_and_json_output(self):
        units = [{"unitName": "信号変換器", "ipAddress": "192.168.0.20", "subnetMask": "255.255.255.0",
                  "defaultGateway": "192.168.0.1", "dhcp": 1, "macAddress": "00:C0:8F:12:34:56",
                  "firmwareVersion": "1A2B", "subVersion": "0304", "listenPort": 5001, "listenPort2": 5002,
                  "operatingState": 2, "modelCode": "@", "status": 3, "statusDetail": 4}]
        with Sim(self.addr(3), units=units, workdir=self.tmp):
            w = self.workdir()
            run = w.cli("--to", self.addr(3), "--json", "search")
            self.assertEqual(run.returncode, 0, run.stderr)
            [unit] = run.units()
            columns = unit.pop("columns")
            self.assertEqual(unit, units[0])
            self.assertEqual(len(columns), 9)

            # Global options may also follow the command name.
            text = w.cli("search", "--to", self.addr(3))
            self.assertEqual(text.returncode, 0, text.stderr)
            self.assertEqual([line.split("\t") for line in text.lines()], [columns])

    def test_duplicates_silence_and_wrong_replies(self):
        units = [
            {"macAddress": "02:00:00:00:00:01", "unitName": "first"},
            {"macAddress": "02:00:00:00:00:01", "unitName": "second"},  # same MAC: not listed again
            {"macAddress": "02:00:00:00:00:02", "unitName": "silent", "silent": True},
            {"macAddress": "02:00:00:00:00:03", "unitName": "wrong", "wrongLetter": True},
            {"macAddress": "02:00:00:00:00:04", "unitName": "refused", "results": {"@": 1}},
            {"macAddress": "02:00:00:00:00:05", "unitName": "seven", "sendNotFinalFirst": True},
        ]
        with Sim(self.addr(4), units=units, workdir=self.tmp):
            run = self.workdir().cli("--to", self.addr(4), "--json", "search")
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual([u["unitName"] for u in run.units()], ["first", "seven"])

    def test_late_replies_within_the_quiet_period(self):
        # Every reply restarts the 2000 ms quiet period: 1500 ms after the request, then 1500 ms
        # after that reply, are both taken in; a reply 3500 ms after the last one comes too late.
        units = [
            {"macAddress": "02:00:00:00:00:01", "unitName": "late", "delayMs": 1500},
            {"macAddress": "02:00:00:00:00:02", "unitName": "later", "delayMs": 3000},
            {"macAddress": "02:00:00:00:00:03", "unitName": "too late", "delayMs": 6500},
        ]
        with Sim(self.addr(5), units=units, workdir=self.tmp):
            run = self.workdir().cli("--to", self.addr(5), "--json", "search")
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual([u["unitName"] for u in run.units()], ["late", "later"])

    def test_empty_network(self):
        w = self.workdir()
        for args in (["--json"], []):
            run = w.cli("--to", self.addr(6), *args, "search")
            self.assertEqual((run.returncode, run.stderr), (0, ""))
        self.assertEqual(run.stdout, "")

    def test_bind_to_a_pc_address(self):
        with Sim(self.addr(8), units=[{"unitName": "bound"}], workdir=self.tmp) as sim:
            w = self.workdir()
            run = w.cli("--bind", self.addr(7), "--to", self.addr(8), "--json", "search")
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual([u["unitName"] for u in run.units()], ["bound"])
            # The request left from the bound address and port 9090.
            self.assertEqual(sim.log_lines()[0][1], "%s:9090" % self.addr(7))
            self.assertNotIn("OwnIP", w.settings_text())

    def test_bad_addresses_and_link_failures(self):
        en = self.workdir(settings={("Enviroment", "Language"): 1})
        run = en.cli("--to", "127.0.0.300", "search")
        self.assertEqual(run.returncode, 2)
        self.assertIn("Not a valid IPv4 address: 127.0.0.300", run.stderr)
        ja = self.workdir()
        run = ja.cli("--bind", "bad", "search")
        self.assertEqual(run.returncode, 2)
        self.assertIn("IPv4アドレスが正しくありません", run.stderr)
        self.assertEqual(ja.cli("nosuchcommand").returncode, 2)
        # An address of no interface here (TEST-NET-1): the bind fails and nothing is sent.
        run = ja.cli("--bind", "192.0.2.1", "--to", self.addr(9), "search")
        self.assertEqual(run.returncode, 4)
        self.assertIn("ﾊﾟｿｺﾝIPが変更された可能性があります", run.stderr)
        self.assertEqual(run.stdout, "")

    def test_250_units_answering_at_once(self):
        # The replies arrive together and are drained ten per second: about 27 s.
        with Sim(self.addr(10), units={"generate": 250}, workdir=self.tmp):
            run = self.workdir().cli("--to", self.addr(10), "--json", "search", timeout=90)
            self.assertEqual(run.returncode, 0, run.stderr)
            macs = [u["macAddress"] for u in run.units()]
            self.assertEqual(len(macs), 250)
            self.assertEqual(len(set(macs)), 250)

    def test_250_units_in_fast_mode(self):
        # The fast search takes in every reply already queued at each poll: all 250 units are
        # listed, none lost, whether --fast asks for it or the stored setting does. It changes the
        # store in neither case, and the text output lists every unit too.
        with Sim(self.addr(11), units={"generate": 250}, workdir=self.tmp):
            plain = self.workdir()
            stored = self.workdir(settings={("Enviroment", "FastSearch"): 1})
            for w, args in ((plain, ["search", "--fast"]), (stored, ["search"])):
                run = w.cli("--to", self.addr(11), "--json", *args, timeout=60)
                self.assertEqual(run.returncode, 0, run.stderr)
                macs = [u["macAddress"] for u in run.units()]
                self.assertEqual(len(set(macs)), 250, args)
                self.assertEqual(sorted(macs), sorted(set(macs)), args)
            self.assertNotIn("FastSearch", plain.settings_text())
            text = plain.cli("--to", self.addr(11), "search", "--fast", timeout=60)
            self.assertEqual(text.returncode, 0, text.stderr)
            self.assertEqual(len({line.split("\t")[5] for line in text.lines()}), 250)

    def test_address_conflicts_are_marked(self):
        # Two units share an address and one claims the PC's own loopback address: --json marks
        # each of them, the text output ends with one line on standard error in the store's
        # language. A directed search has no subnet rule: no unit here is "outside".
        units = [{"macAddress": "02:00:00:00:00:01", "unitName": "A", "ipAddress": "192.168.7.10"},
                 {"macAddress": "02:00:00:00:00:02", "unitName": "B", "ipAddress": "192.168.7.11"},
                 {"macAddress": "02:00:00:00:00:03", "unitName": "C", "ipAddress": "192.168.7.10"},
                 {"macAddress": "02:00:00:00:00:04", "unitName": "D", "ipAddress": "127.0.0.1"}]
        with Sim(self.addr(12), units=units, workdir=self.tmp):
            ja = self.workdir()
            run = ja.cli("--to", self.addr(12), "--json", "search")
            self.assertEqual((run.returncode, run.stderr), (0, ""))
            marks = {u["unitName"]: u.get("conflicts") for u in run.units()}
            self.assertEqual(marks, {"A": ["sharedAddress"], "B": None, "C": ["sharedAddress"],
                                     "D": ["pcAddress"]})

            en = self.workdir(settings={("Enviroment", "Language"): 1})
            text = en.cli("--to", self.addr(12), "search")
            self.assertEqual(text.returncode, 0, text.stderr)
            self.assertEqual(len(text.lines()), 4)
            self.assertEqual(text.stderr, "Address conflicts: 2 units with a shared IP address, "
                                          "1 with an address of this PC.\n")
            text = ja.cli("--to", self.addr(12), "search")
            self.assertEqual(text.stderr, "アドレスの競合: IPアドレス重複 2台、パソコンと同じIPアドレス 1台\n")


if __name__ == "__main__":
    unittest.main()
