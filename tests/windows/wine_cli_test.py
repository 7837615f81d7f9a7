"""orvex-cli.exe under Wine against the Linux orvex-sim on loopback: for the same run (search,
set-ip, settings get, firmware by FTP) it gives the same output and exit code as the Linux orvex-cli. The .exe keeps its settings in the registry of
the run's Wine prefix (no ORVEX_SETTINGS); the Linux one in an INI file of its own. Every datagram
goes to a loopback address (directed searches with --to); nothing is broadcast."""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "system"))
from firmware_test import FTP_SERVER, ftp_python  # noqa: E402
from orvextest import CliRun, Sim, Workdir, loopback_block  # noqa: E402

WIN_CLI = os.path.join(os.environ.get("ORVEX_WIN_BIN_DIR", ""), "orvex-cli.exe")
WINE_RUN = os.environ.get("ORVEX_WINE_RUN", "")
PREFIX = os.environ.get("ORVEX_WINEPREFIX", "")
ORVEX_KEY = "HKCU\\Software\\Veltrix\\Quillan\\OX"


def console_text(data):
    # The Windows console's line ending is CRLF; the texts themselves must be the same.
    return data.decode("utf-8", errors="replace").replace("\r\n", "\n")


def wine(*args, input=None, timeout=120, cwd=None):
    env = {k: v for k, v in os.environ.items() if k != "ORVEX_SETTINGS"}
    p = subprocess.run([WINE_RUN, PREFIX] + list(args), env=env, cwd=cwd, capture_output=True, timeout=timeout,
                       input=input.encode("utf-8") if input is not None else None)
    return CliRun(p.returncode, console_text(p.stdout), console_text(p.stderr))


class WineCli(unittest.TestCase):
    def setUp(self):
        self.block = loopback_block()
        self.tmp = tempfile.mkdtemp(prefix="orvex-wine-")
        self.linux = Workdir()
        self.addCleanup(self.linux.cleanup)

    def windows(self, *args, input=None):
        return wine(WIN_CLI, *args, input=input, cwd=self.tmp)

    def assertSameRun(self, linux, windows):
        self.assertEqual((windows.returncode, windows.stdout, windows.stderr),
                         (linux.returncode, linux.stdout, linux.stderr))

    def test_search_gives_the_linux_output(self):
        # The simulator's built-in units: one of every model code, Japanese names among them.
        address = self.block + ".2"
        with Sim(address, workdir=self.tmp):
            for args in (["--to", address, "search"], ["--to", address, "--json", "search"]):
                linux = self.linux.cli(*args)
                self.assertEqual(linux.returncode, 0, linux.stderr)
                self.assertGreater(len(linux.lines()), 10)
                self.assertSameRun(linux, self.windows(*args))

    def test_set_ip_gives_the_linux_output(self):
        # Each program changes a simulator of its own; both must send the same requests.
        units = [{"modelCode": "%", "unitName": "NC8", "macAddress": "02:00:00:00:41:01", "ipAddress": "192.168.1.5",
                  "subnetMask": "255.255.255.0", "defaultGateway": "192.168.1.1"},
                 {"modelCode": "X", "macAddress": "02:00:00:00:41:02"},
                 {"modelCode": "$", "macAddress": "02:00:00:00:41:03", "ipAddress": "192.168.1.7", "dhcp": 0}]
        runs = [
            (["set-ip", "02:00:00:00:41:01", "--ip", "192.168.1.20", "--name", "ライン-2"], None),
            (["set-ip", "02:00:00:00:41:03", "--dhcp", "--user", "admin", "--password", "-"], "qxv\n"),
            (["set-ip", "02:00:00:00:41:02", "--ip", "0.1.2.3"], None),  # refused: sends nothing
            (["set-ip", "02:00:00:00:41:99", "--name", "X"], None),  # no such unit
            (["search"], None),
        ]
        logs = []
        for n, run_cli in ((3, self.linux.cli), (4, self.windows)):
            address = "%s.%d" % (self.block, n)
            with Sim(address, units=units, workdir=self.tmp) as sim:
                results = [run_cli("--to", address, *args, input=input) for args, input in runs]
                logs.append([line[2:] for line in sim.log_lines()])
            if n == 3:
                linux_results = results
                self.assertEqual([r.returncode for r in results], [0, 0, 2, 3, 0], [r.stderr for r in results])
        for linux, windows in zip(linux_results, results):
            self.assertSameRun(linux, windows)
        self.assertEqual(logs[1], logs[0])

    def test_settings_get_gives_the_linux_output(self):
        # Communication settings read from units of several families, and a unit without them.
        address = self.block + ".6"
        units = [{"modelCode": "%", "unitName": "NC8", "macAddress": "02:00:00:00:41:11", "firmwareVersion": "0102",
                  "settings": {"optResponseTimeout": 4000}},
                 {"modelCode": "@", "unitName": "変換器", "macAddress": "02:00:00:00:41:12",
                  "settings": {"delayLoopCount": 5}},
                 {"modelCode": "Y", "macAddress": "02:00:00:00:41:13", "settings": {"serverPort": 8080}},
                 {"modelCode": "$", "macAddress": "02:00:00:00:41:14"}]
        with Sim(address, units=units, workdir=self.tmp):
            for mac, code in (("02:00:00:00:41:11", 0), ("02:00:00:00:41:12", 0), ("02:00:00:00:41:13", 0),
                              ("02:00:00:00:41:14", 2)):
                args = ["--to", address, "settings", "get", mac]
                linux = self.linux.cli(*args)
                self.assertEqual(linux.returncode, code, linux.stderr)
                self.assertSameRun(linux, self.windows(*args))

    def test_firmware_by_ftp_gives_the_linux_output(self):
        # The image goes by FTP (WinINet in the .exe, libcurl on Linux) to a real FTP server on the
        # unit's loopback address, port 21; then the 'C' request goes to the simulator there.
        python = ftp_python()
        if not python:
            self.skipTest("no Python with pyftpdlib")
        address = self.block + ".7"
        mac = "02:00:00:00:41:21"
        image = (b"\x00\xff\r\n\n\r\x00" * 3000) + bytes(range(256)) * 20
        path = os.path.join(self.tmp, "QMY_V2.bin")
        with open(path, "wb") as f:
            f.write(image)
        units = [{"modelCode": "%", "macAddress": mac, "unitName": "NC8", "ipAddress": address}]
        results = []
        for run_cli in (self.linux.cli, self.windows):
            home = tempfile.mkdtemp(prefix="ftp-home-", dir=self.tmp)
            os.makedirs(os.path.join(home, "tmp"))
            server = subprocess.Popen([python, FTP_SERVER, "--address", address, "--port", "21", "--user", "AnNzu",
                                       "--password", "MuxFarGlint", "--home", home, "--lifetime", "100"],
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            try:
                self.assertTrue(server.stdout.readline().startswith("READY"))
                with Sim(address, units=units, workdir=home) as sim:  # a log of its own
                    results.append(run_cli("--to", address, "firmware", mac, path))
                    starts = [line[2:] for line in sim.log_lines() if line[3] == "43"]
            finally:
                lines, _ = server.communicate(timeout=10)  # closing its input ends the server
            self.assertEqual(results[-1].returncode, 0, results[-1].stderr)
            with open(os.path.join(home, "tmp", "QMY_V2.bin"), "rb") as f:
                self.assertEqual(f.read(), image)  # binary, byte for byte
            commands = [line.split(" ", 2)[1] for line in lines.splitlines() if line.startswith("CMD ")]
            self.assertTrue({"PORT", "EPRT"} & set(commands), commands)  # active mode
            self.assertEqual(len(starts), 1)
        self.assertSameRun(*results)

    def test_language_from_the_registry(self):
        # English, stored in the registry key of the data model, is what the .exe speaks.
        address = self.block + ".5"
        english = Workdir(settings={("Lang", "Version"): 320, ("Enviroment", "Language"): 1})
        self.addCleanup(english.cleanup)
        for name, value in (("Lang", "320"), ("Enviroment", "1")):
            value_name = "Version" if name == "Lang" else "Language"
            added = wine("reg", "add", ORVEX_KEY + "\\" + name, "/v", value_name, "/t", "REG_DWORD", "/d", value, "/f")
            self.assertEqual(added.returncode, 0, added.stderr)
        try:
            with Sim(address, units=[{"modelCode": "X", "macAddress": "02:00:00:00:41:05"}], workdir=self.tmp):
                args = ["--to", address, "set-ip", "02:00:00:00:41:05", "--ip", "0.1.2.3"]
                linux = english.cli(*args)
                self.assertEqual(linux.returncode, 2, linux.stderr)
                self.assertTrue(linux.stderr.isascii(), linux.stderr)
                self.assertSameRun(linux, self.windows(*args))
        finally:
            wine("reg", "delete", ORVEX_KEY + "\\Enviroment", "/v", "Language", "/f")


if __name__ == "__main__":
    unittest.main()
