"""orvex-cli as a program: its version and help, and how it ends when the network misbehaves
(hostile responders on loopback addresses of a block of its own)."""
import os
import re
import socket
import struct
import sys
import tempfile
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from orvextest import Workdir, loopback_block  # noqa: E402

LANG_DIR = os.path.join(os.path.dirname(__file__), "..", "..", "res", "lang", "ja")


def text(table, key):
    with open(os.path.join(LANG_DIR, table), encoding="utf-8") as f:
        for line in f:
            if line.startswith(key + "\t"):
                return line.rstrip("\n").split("\t", 1)[1]
    raise KeyError(key)


MAC = bytes([0x02, 0x00, 0x00, 0x00, 0x77, 0x01])


def search_reply(name=b"HOSTILE-NET"):
    """The search reply of one QM9 CPU ('Q') at 192.168.1.77."""
    head = struct.pack(">BBBB4s4s4s6s2s2sBBBBBB", 0x88, 0xC0, 0, 0, bytes([192, 168, 1, 77]),
                       bytes([255, 255, 255, 0]), bytes([192, 168, 1, 1]), MAC, b"\x01\x23", b"\x23\x28",
                       0, ord("Q"), 0, 0, 0, len(name))
    return head + name + b"\x00\x00\x00\x00"


class Responder:
    """A unit that misbehaves, on ADDRESS:9090: to a search it sends an over-long datagram first,
    then its reply, and then, when `junk_every` is set, a junk datagram that often to the asker
    (at most `junk_count` of them). To 'A' it answers success. Stops by itself."""

    def __init__(self, address, junk_every=None, junk_count=0):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind((address, 9090))
        self.sock.settimeout(0.2)
        self.junk_every = junk_every
        self.junk_count = junk_count
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.stop.set()
        self.thread.join(10)
        self.sock.close()
        return False

    def run(self):
        junk_to, sent_junk, next_junk = None, 0, 0.0
        end = time.monotonic() + 60
        while not self.stop.is_set() and time.monotonic() < end:
            try:
                data, peer = self.sock.recvfrom(2048)
            except socket.timeout:
                data, peer = b"", None
            if len(data) >= 2 and data[0] == 0x88 and data[1] == 0x40:
                self.sock.sendto(b"\x88" * 2000, peer)
                self.sock.sendto(search_reply(), peer)
                junk_to, next_junk = peer, time.monotonic() + (self.junk_every or 0)
            elif len(data) >= 2 and data[0] == 0x88 and data[1] == 0x41:
                self.sock.sendto(bytes([0x88, 0xC1, 0x00]), peer)
            if self.junk_every and junk_to and sent_junk < self.junk_count and time.monotonic() >= next_junk:
                self.sock.sendto(b"\x01\x02junk", junk_to)
                sent_junk += 1
                next_junk = time.monotonic() + self.junk_every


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

    def test_over_long_datagrams_are_dropped_and_counted(self):
        # One datagram longer than any reply used to end the search with an empty list (exit 0)
        # and every command with "unit not found".
        w = self.workdir()
        notice = text("90_protocol.tsv", "WAIT.droppedOverlong").replace("%d", "1")
        with Responder(self.addr(2)):
            run = w.cli("--to", self.addr(2), "--json", "search")
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual([u["macAddress"] for u in run.units()], ["02:00:00:00:77:01"])
            self.assertEqual(run.stderr.count(notice), 1, run.stderr)

            run = w.cli("--to", self.addr(2), "set-ip", "02:00:00:00:77:01", "--name", "LINE-3")
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertIn(notice, run.stderr)

    def test_deadline_ends_a_search_that_junk_keeps_alive(self):
        # A junk datagram every 0.5 s keeps the search's quiet period from ever passing.
        w = self.workdir()
        deadline = text("90_cli.tsv", "CLI.deadline").replace("%d", "2")
        with Responder(self.addr(3), junk_every=0.5, junk_count=100):
            run = w.cli("--to", self.addr(3), "--deadline", "2", "search")
            self.assertEqual(run.returncode, 1, run.stderr)
            self.assertEqual([line.split("\t")[0] for line in run.lines()], ["HOSTILE-NET"])  # what it has
            self.assertIn(deadline, run.stderr)

            run = w.cli("--to", self.addr(3), "--deadline", "2", "--json", "search")
            self.assertEqual(run.returncode, 1, run.stderr)
            self.assertEqual(len(run.units()), 1)

            # A command needing the search sends nothing when the deadline cut it short.
            run = w.cli("--to", self.addr(3), "--deadline", "2", "set-ip", "02:00:00:00:77:01", "--name", "X")
            self.assertEqual(run.returncode, 1, run.stderr)
            self.assertIn(deadline, run.stderr)
            self.assertNotIn(text("10_strings.tsv", "10109").split("\\n")[0], run.stderr)

        self.assertEqual(w.cli("--deadline", "0", "search").returncode, 2)

    def test_settings_path_that_is_a_fifo_is_refused(self):
        # Opening a FIFO blocks until a writer comes, perhaps never: the run refuses it, says so,
        # and goes on with the default settings.
        w = self.workdir()
        os.remove(w.settings_path)
        os.mkfifo(w.settings_path)
        run = w.cli("--to", self.addr(4), "--json", "search", timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.units(), [])
        refusal = text("90_shell.tsv", "SETTINGS.notAFile").replace("%s", w.settings_path)
        self.assertIn(refusal, run.stderr)


if __name__ == "__main__":
    unittest.main()
