"""Address plans end to end: orvex-cli --to ADDRESS apply PLAN.csv against orvex-sim on loopback
addresses 127.0.0.50 to 127.0.0.59 (one per case, so the cases run in parallel)."""
import csv
import io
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
                texts[key] = text
    return texts


CLI_TEXTS = table("90_cli.tsv")
TEXTS = table("10_strings.tsv")
MAC_TEXT = "02:00:00:00:50:%02X"
CODES = "Q%TS@-XQ%TS@-XQ%TS@"  # 19 units of several families


def row_prefix(key, line, mac):
    """The start of a row's report line: the text up to its first own argument."""
    text = CLI_TEXTS[key].replace("%d", str(line), 1).replace("%s", mac, 1)
    return text.split("%s")[0]


def plan_text(rows, header="mac,ip,mask,gateway,name,dhcp"):
    out = io.StringIO()
    w = csv.writer(out, lineterminator="\r\n")
    w.writerow(header.split(","))
    w.writerows(rows)
    return "\ufeff" + out.getvalue()


class AddressPlans(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="orvex-plan-")
        self.work = Workdir()

    def tearDown(self):
        self.work.cleanup()

    def write_plan(self, text):
        path = os.path.join(self.tmp, "plan.csv")
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        return path

    def units(self, refused=None):
        units = []
        for n, code in enumerate(CODES, start=1):
            unit = {"modelCode": code, "unitName": "OLD%d" % n, "macAddress": MAC_TEXT % n,
                    "ipAddress": "192.168.1.%d" % n, "subnetMask": "255.255.255.0",
                    "defaultGateway": "192.168.1.254"}
            if n == refused:
                unit["results"] = {"A": 2}  # the unit refuses the login
            units.append(unit)
        return units

    def requests(self, sim):
        """The request letters the simulator received, without the search requests."""
        return [line[3] for line in sim.log_lines() if line[3] != "40"]

    def plan_rows(self):
        # Units 1..19 get 10.0.7.n/16 behind 10.0.0.1 (the QM9 CPUs also a new name); the last row
        # names a unit that does not exist.
        rows = []
        for n, code in enumerate(CODES, start=1):
            name = "NEW%d" % n if code == "Q" else ""
            rows.append([MAC_TEXT % n, "10.0.7.%d" % n, "255.255.0.0", "10.0.0.1", name, "0"])
        rows.append([MAC_TEXT % 0x77, "10.0.7.77", "255.255.0.0", "10.0.0.1", "", ""])
        return rows

    def test_twenty_rows_with_a_refusal_and_a_missing_unit(self):
        address = "127.0.0.50"
        refused = 5
        with Sim(address, units=self.units(refused=refused), workdir=self.tmp) as sim:
            plan = self.write_plan(plan_text(self.plan_rows()))
            run = self.work.cli("--to", address, "apply", plan)
            self.assertEqual(run.returncode, 1, run.stderr)
            lines = run.lines()
            self.assertEqual(len(lines), 20, run.stdout)
            for n in range(1, 20):
                key = "CLI.apply.refused" if n == refused else "CLI.apply.done"
                self.assertTrue(lines[n - 1].startswith(row_prefix(key, n + 1, MAC_TEXT % n)), lines[n - 1])
            self.assertEqual(lines[19], row_prefix("CLI.apply.notFound", 21, MAC_TEXT % 0x77))
            self.assertIn(TEXTS["10111"].split("\\n")[0], lines[refused - 1])

            # A second search shows every new address; the refusing unit kept its own.
            search = self.work.cli("--to", address, "--json", "search")
            self.assertEqual(search.returncode, 0, search.stderr)
            found = {u["macAddress"]: u for u in search.units()}
            self.assertEqual(len(found), 19)
            for n, code in enumerate(CODES, start=1):
                u = found[MAC_TEXT % n]
                got = (u["ipAddress"], u["subnetMask"], u["defaultGateway"], u["unitName"])
                if n == refused:
                    self.assertEqual(got, ("192.168.1.%d" % n, "255.255.255.0", "192.168.1.254", "OLD%d" % n))
                else:
                    name = "NEW%d" % n if code == "Q" else "OLD%d" % n
                    self.assertEqual(got, ("10.0.7.%d" % n, "255.255.0.0", "10.0.0.1", name), code)

            # The plan applied again sends only to the unit that refused it: the others have nothing to change.
            sent = len(self.requests(sim))
            again = self.work.cli("--to", address, "apply", plan)
            self.assertEqual(again.returncode, 1, again.stderr)
            for n in range(1, 20):
                key = "CLI.apply.refused" if n == refused else "CLI.apply.unchanged"
                self.assertTrue(again.lines()[n - 1].startswith(row_prefix(key, n + 1, MAC_TEXT % n)), again.lines()[n - 1])
            self.assertEqual(self.requests(sim)[sent:], ["41"])

    def test_dry_run_sends_nothing(self):
        address = "127.0.0.51"
        with Sim(address, units=self.units(), workdir=self.tmp) as sim:
            rows = self.plan_rows()
            rows[6][1] = "0.1.2.3"  # the family's check refuses the address
            rows[2][4] = "caf\u00e9"  # a name the units' code page cannot hold
            plan = self.write_plan(plan_text(rows))
            run = self.work.cli("--to", address, "apply", "--dry-run", plan)
            self.assertEqual(run.returncode, 1, run.stderr)
            lines = run.lines()
            self.assertEqual(len(lines), 20, run.stdout)
            self.assertTrue(lines[0].startswith(row_prefix("CLI.apply.wouldChange", 2, MAC_TEXT % 1)), lines[0])
            self.assertIn("ip 192.168.1.1 -> 10.0.7.1", lines[0])
            self.assertIn('name "OLD1" -> "NEW1"', lines[0])
            self.assertTrue(lines[6].startswith(row_prefix("CLI.apply.refused", 8, MAC_TEXT % 7)), lines[6])
            self.assertIn(TEXTS["61301"].split("\\n")[0], lines[6])
            self.assertTrue(lines[2].startswith(row_prefix("CLI.apply.refused", 4, MAC_TEXT % 3)), lines[2])
            self.assertIn("U+00E9", lines[2])
            self.assertEqual(lines[19], row_prefix("CLI.apply.notFound", 21, MAC_TEXT % 0x77))
            self.assertEqual(self.requests(sim), [])

    def test_malformed_plans_name_their_line(self):
        # Nothing is searched or sent for a plan that cannot be read.
        address = "127.0.0.52"
        cases = [
            ("mac,ip,mask,gateway\r\n", "CLI.plan.missingColumn", 1),
            ("mac,ip,mask,gateway,name\r\n%s,10.0.0.1,,,\r\n%s,10.0.0.300,,,\r\n" % (MAC_TEXT % 1, MAC_TEXT % 2),
             "CLI.plan.badAddress", 3),
            ("mac,ip,mask,gateway,name\r\n%s,,,,\"open\r\n" % (MAC_TEXT % 1), "CLI.plan.unclosedQuote", 2),
        ]
        with Sim(address, units=self.units(), workdir=self.tmp) as sim:
            for text, key, line in cases:
                plan = self.write_plan(text)
                run = self.work.cli("--to", address, "apply", plan)
                self.assertEqual(run.returncode, 2, run.stderr)
                expected = CLI_TEXTS[key].replace("%s", plan, 1).replace("%d", str(line), 1).split("%s")[0]
                self.assertIn(expected, run.stderr)
            self.assertEqual(sim.log_lines(), [])

    def test_exported_list_is_a_plan(self):
        # search --csv writes what File > Export list writes; read back as a plan it changes
        # nothing, and an edited copy changes only what was edited.
        address = "127.0.0.53"
        units = self.units()
        units[0]["unitName"] = '-A,"B"'  # a formula start, a comma and quotes
        units[1]["unitNameBytes"] = bytes([0x41, 0x1B, 0x5B, 0x32, 0x4A]).hex()  # ESC [2J
        with Sim(address, units=units, workdir=self.tmp) as sim:
            export = self.work.cli("--to", address, "search", "--csv")
            self.assertEqual(export.returncode, 0, export.stderr)
            self.assertNotIn("\x1b", export.stdout)
            rows = list(csv.reader(io.StringIO(export.stdout)))
            self.assertEqual(len(rows), 20)
            self.assertEqual(rows[0][9:], ["mac", "ip", "mask", "gateway", "name"])
            self.assertIn("'-A,\"B\"", rows[1])  # guarded against formulas

            plan = self.write_plan("\ufeff" + export.stdout)
            run = self.work.cli("--to", address, "apply", "--dry-run", plan)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            self.assertEqual(len(run.lines()), 19)
            for n, line in enumerate(run.lines(), start=1):
                self.assertTrue(line.startswith(row_prefix("CLI.apply.unchanged", n + 1, MAC_TEXT % n)), line)

            mac_column = rows[0].index("mac")
            edited = [rows[0]] + [r for r in rows[1:] if r[mac_column] == MAC_TEXT % 3]
            edited[1][rows[0].index("ip")] = "192.168.1.103"
            out = io.StringIO()
            csv.writer(out, lineterminator="\r\n").writerows(edited)
            run = self.work.cli("--to", address, "apply", self.write_plan(out.getvalue()))
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            self.assertEqual(self.requests(sim), ["41"])
            found = {u["macAddress"]: u for u in self.work.cli("--to", address, "--json", "search").units()}
            self.assertEqual(found[MAC_TEXT % 3]["ipAddress"], "192.168.1.103")
            self.assertEqual(found[MAC_TEXT % 3]["unitName"], "OLD3")


if __name__ == "__main__":
    unittest.main()
