"""Firmware update end to end with the real orvex-cli.

LoaderOnLoopback: the datagram loader against orvex-sim on a loopback address of the test's own
(orvex-cli --to ADDRESS firmware ...), one CTest test per case.

InNamespaces: two network namespaces joined by a veth pair, made and removed by the test; in one
orvex-sim (answering broadcasts) and a real FTP server (pyftpdlib) on the unit's address, port 21;
in the other orvex-cli, which finds the unit by a broadcast search and updates it by FTP and the
'C' request, or by the loader. Needs root, iproute2 and a Python with pyftpdlib; skipped otherwise.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from netns_broadcast_test import SKIP, Namespaces  # noqa: E402
from orvextest import Sim, Workdir, loopback_block  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FTP_SERVER = os.path.join(HERE, "..", "services", "ftp_test_server.py")
LANG_DIR = os.path.join(HERE, "..", "..", "res", "lang", "ja")

# The signatures of the loader images (core/firmware/FirmwareImage.h).
JDK4_SIGNATURE = b"ORVEX LOADER IMAGE/JD-K4 (T) V01"
QM9CNX2_SIGNATURE = b"ORVEX LOADER IMAGE/QM9CNX2(S)V01"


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


def loader_image(size, signature=JDK4_SIGNATURE):
    image = bytearray((i * 29 + 1) & 0xFF for i in range(size))
    if size >= 544:
        image[512:544] = signature
    return bytes(image)


def hexbytes(data):
    return ["%02X" % b for b in data]


def counted(text):
    return [len(text)] + list(text.encode("ascii"))


def mac_bytes(text):
    return [int(x, 16) for x in text.split(":")]


def ftp_python():
    """A Python that can import pyftpdlib (Debian's python3-pyftpdlib), or None."""
    for candidate in (sys.executable, "/usr/bin/python3"):
        if candidate and subprocess.run([candidate, "-c", "import pyftpdlib"], capture_output=True).returncode == 0:
            return candidate
    return None


class FirmwareCase(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="orvex-fw-")
        self.workdirs = []

    def tearDown(self):
        for w in self.workdirs:
            w.cleanup()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def workdir(self):
        w = Workdir()
        self.workdirs.append(w)
        return w

    def image(self, name, data):
        path = os.path.join(self.tmp, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def assertMessage(self, run, number, exit_code):
        self.assertEqual(run.returncode, exit_code, run.stderr)
        self.assertIn(TEXTS[str(number)].split("\n")[0], run.stderr)

    def loader_requests(self, sim):
        """The loader's requests the simulator received: (letter, offset or None, length)."""
        out = []
        for line in sim.log_lines():
            data = [int(b, 16) for b in line[2:]]
            if data[1] in (0x60, 0x61, 0x62):
                offset = data[9] | data[10] << 8 | data[11] << 16 | data[12] << 24 if data[1] == 0x61 else None
                out.append((data[1], offset, len(data)))
        return out


class LoaderOnLoopback(FirmwareCase):
    MAC = "02:00:00:00:71:01"

    def unit(self, **knobs):
        unit = {"modelCode": "T", "macAddress": self.MAC, "unitName": "K4"}
        unit.update(knobs)
        return [unit]

    def run_loader(self, address, units, data, code=None):
        if code:
            units[0]["modelCode"] = code
        with Sim(address, units=units, workdir=self.tmp) as sim:
            run = self.workdir().cli("--to", address, "firmware", self.MAC, self.image("fw.bin", data))
            return run, self.loader_requests(sim)

    def test_loader_frames_and_success(self):
        address = loopback_block() + ".1"
        run, requests = self.run_loader(address, self.unit(), loader_image(1024))
        self.assertMessage(run, 10120, 0)
        self.assertEqual(requests, [(0x60, None, 11 + 2 + 5), (0x61, 0, 273), (0x61, 256, 273), (0x61, 512, 273),
                                    (0x61, 768, 273), (0x62, None, 9)])
        # Not a terminal: one plain line with the bytes sent, no bar.
        self.assertIn("1024 / 1024", run.stderr)
        self.assertNotIn("\r", run.stderr)
        self.assertNotIn("JD-K4", run.stderr)  # the password preset is never printed

    def test_loader_qm9_cnx2_with_a_short_last_chunk(self):
        address = loopback_block() + ".1"
        run, requests = self.run_loader(address, self.unit(), loader_image(700, QM9CNX2_SIGNATURE), code="S")
        self.assertMessage(run, 10120, 0)
        self.assertEqual([r[1:] for r in requests if r[0] == 0x61], [(0, 273), (256, 273), (512, 17 + 188)])

    def test_loader_start_refused(self):
        address = loopback_block() + ".1"
        run, requests = self.run_loader(address, self.unit(results={"`": 1}), loader_image(1024))
        self.assertMessage(run, 10135, 1)
        self.assertEqual([r[0] for r in requests], [0x60])

    def test_loader_third_chunk_refused(self):
        address = loopback_block() + ".1"
        run, requests = self.run_loader(address, self.unit(chunkResults={"512": 5}), loader_image(1024))
        self.assertMessage(run, 10134, 1)
        self.assertEqual([r[1] for r in requests if r[0] == 0x61], [0, 256, 512])
        self.assertIn("512 / 1024", run.stderr)

    def test_loader_silence(self):
        address = loopback_block() + ".1"
        run, requests = self.run_loader(address, self.unit(silentChunks=[0]), loader_image(1024))
        self.assertMessage(run, 10135, 1)
        self.assertEqual([r[0] for r in requests], [0x60, 0x61])

    def test_refusals_send_nothing(self):
        address = loopback_block() + ".1"
        units = self.unit() + [{"modelCode": "'", "macAddress": "02:00:00:00:71:02"}]
        wrong = bytearray(loader_image(1024))
        wrong[520] ^= 0xFF
        with Sim(address, units=units, workdir=self.tmp) as sim:
            w = self.workdir()
            self.assertMessage(w.cli("--to", address, "firmware", self.MAC, self.image("a.bin", bytes(wrong))),
                               10133, 2)
            self.assertMessage(w.cli("--to", address, "firmware", self.MAC, self.image("b.bin", loader_image(300))),
                               10133, 2)
            self.assertMessage(w.cli("--to", address, "firmware", "02:00:00:00:71:02", self.image("c.bin", b"x")),
                               10128, 2)
            empty = w.cli("--to", address, "firmware", self.MAC, self.image("d.bin", b""))
            self.assertEqual(empty.returncode, 2, empty.stderr)
            self.assertIn("d.bin", empty.stderr)
            self.assertEqual(w.cli("--to", address, "firmware", "02:00:00:00:71:09", self.image("e.bin", b"x"))
                             .returncode, 3)
            self.assertEqual(self.loader_requests(sim), [])


class FtpServer:
    """The pyftpdlib server on ADDRESS:21 inside namespace NS, with one user and a home of its own."""

    def __init__(self, python, ns, address, home, user, password):
        self.args = ["ip", "netns", "exec", ns, python, FTP_SERVER, "--address", address, "--port", "21",
                     "--user", user, "--password", password, "--home", home, "--lifetime", "100", "--netns", ns]
        self.lines = []

    def __enter__(self):
        self.proc = subprocess.Popen(self.args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT, text=True)
        line = self.proc.stdout.readline()
        if not line.startswith("READY"):
            self.proc.kill()
            self.proc.wait()
            raise RuntimeError("the FTP server did not start: %r" % line)
        return self

    def __exit__(self, *exc):
        try:
            out, _ = self.proc.communicate(timeout=10)  # closes the input, which ends the server
        except subprocess.TimeoutExpired:
            self.proc.kill()
            out, _ = self.proc.communicate()
        self.lines = out.splitlines()
        return False


class InNamespaces(FirmwareCase):
    FTP_MAC = "02:00:00:00:72:01"
    K4_MAC = "02:00:00:00:72:02"
    # CR LF, LF, NUL and 0xFF bytes: a text-mode transfer would change them.
    IMAGE = (b"\x00\xff\r\n\n\r\x00" * 3000) + bytes(range(256)) * 20

    def setUp(self):
        super().setUp()
        self.python = ftp_python()
        if not self.python:
            self.skipTest("no Python with pyftpdlib")
        self.home = os.path.join(self.tmp, "ftp-home")
        os.makedirs(os.path.join(self.home, "tmp"))

    def units(self, ns, c_result=None):
        ftp_unit = {"modelCode": "%", "macAddress": self.FTP_MAC, "unitName": "NC8", "ipAddress": ns.addr_a}
        if c_result is not None:
            ftp_unit["results"] = {"C": c_result}
        return [ftp_unit, {"modelCode": "T", "macAddress": self.K4_MAC, "unitName": "K4", "ipAddress": ns.addr_a}]

    def start_requests(self, sim):
        return [line[2:] for line in sim.log_lines() if line[3] == "43"]

    def update(self, c_result=None, server_user="AnNzu", with_server=True, args=()):
        """Runs `orvex-cli firmware` for the FTP unit; returns the run, the 'C' requests and the server's lines."""
        path = self.image("QMY_V2.bin", self.IMAGE)
        with Namespaces() as ns:
            with Sim("0.0.0.0", units=self.units(ns, c_result), workdir=self.tmp, netns=ns.a) as sim:
                server = FtpServer(self.python, ns.a, ns.addr_a, self.home, server_user, "MuxFarGlint")
                if with_server:
                    with server:
                        run = self.workdir().cli("firmware", self.FTP_MAC, path, *args, netns=ns.b)
                else:
                    run = self.workdir().cli("firmware", self.FTP_MAC, path, *args, netns=ns.b)
                return run, self.start_requests(sim), server.lines, ns

    def stored(self):
        target = os.path.join(self.home, "tmp", "QMY_V2.bin")
        if not os.path.exists(target):
            return None
        with open(target, "rb") as f:
            return f.read()

    def test_ftp_store_then_start_request(self):
        run, requests, server, ns = self.update()
        self.assertMessage(run, 10120, 0)
        self.assertEqual(self.stored(), self.IMAGE)
        self.assertIn("LOGIN AnNzu", server)  # the delivered login replaced
        commands = [line.split(" ", 2)[1] for line in server if line.startswith("CMD ")]
        self.assertTrue({"PORT", "EPRT"} & set(commands), commands)  # active mode
        self.assertNotIn("PASV", commands)
        self.assertNotIn("EPSV", commands)
        self.assertIn("CMD TYPE I", server)
        self.assertIn("CMD CWD /tmp", server)
        self.assertIn("CMD STOR QMY_V2.bin", server)
        # The 30-byte 'C' request with the typed texts, to the unit's own address.
        self.assertEqual(requests, [hexbytes([0x88, 0x43, 0x00] + mac_bytes(self.FTP_MAC) + counted("admin")
                                             + counted("qxv") + counted("QMY_V2.bin"))])
        self.assertEqual(len(requests[0]), 30)
        for secret in ("qxv", "MuxFarGlint", "AnNzu"):
            self.assertNotIn(secret, run.stdout + run.stderr)

    def test_ftp_start_request_answered_with_an_error(self):
        run, requests, _, _ = self.update(c_result=2)
        self.assertMessage(run, 10111, 1)
        self.assertEqual(self.stored(), self.IMAGE)
        self.assertEqual(len(requests), 1)

    def test_ftp_login_refused(self):
        run, requests, server, _ = self.update(server_user="someone")
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertTrue(run.stderr.strip())  # the FTP client's own text
        self.assertFalse(any(line.startswith("LOGIN") for line in server))
        self.assertIsNone(self.stored())
        self.assertEqual(requests, [])

    def test_ftp_without_a_server(self):
        run, requests, _, _ = self.update(with_server=False)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertTrue(run.stderr.strip())
        self.assertEqual(requests, [])

    def test_ftp_without_tmp(self):
        os.rmdir(os.path.join(self.home, "tmp"))
        run, requests, _, _ = self.update()
        self.assertMessage(run, 10115, 1)
        self.assertEqual(requests, [])

    def test_loader_to_a_broadcast_listed_unit(self):
        path = self.image("k4.bin", loader_image(2048))
        with Namespaces() as ns:
            with Sim("0.0.0.0", units=self.units(ns), workdir=self.tmp, netns=ns.a) as sim:
                run = self.workdir().cli("firmware", self.K4_MAC, path, "--password", "-", input="JD-K4\n",
                                         netns=ns.b)
                self.assertMessage(run, 10120, 0)
                requests = self.loader_requests(sim)
                self.assertEqual(len([r for r in requests if r[0] == 0x61]), 8)
                for line in sim.log_lines():
                    if line[3] in ("60", "61", "62"):
                        self.assertTrue(line[1].startswith(ns.addr_b + ":"), line)


def namespaces_available():
    if os.geteuid() != 0:
        print("SKIPPED: the namespace cases need root (they create network namespaces)")
        return False
    if shutil.which("ip") is None:
        print("SKIPPED: the namespace cases need the 'ip' command (iproute2)")
        return False
    probe = "orvex-t-%d-probe" % os.getpid()
    if subprocess.run(["ip", "netns", "add", probe], capture_output=True).returncode != 0:
        print("SKIPPED: network namespaces cannot be created here")
        return False
    subprocess.run(["ip", "netns", "del", probe], capture_output=True)
    if not ftp_python():
        print("SKIPPED: no Python with pyftpdlib")
        return False
    return True


def main():
    if any(arg.startswith("InNamespaces") for arg in sys.argv[1:]) and not namespaces_available():
        return SKIP
    result = unittest.main(exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
