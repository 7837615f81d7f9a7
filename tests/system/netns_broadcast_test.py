"""Broadcast search between two network namespaces joined by a veth pair: orvex-sim in one,
orvex-cli in the other. The namespaces are made and removed here; nothing leaves them."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from orvextest import ALL_CODES, SERVICE_CODES, Sim, Workdir  # noqa: E402

SKIP = 77  # CTest's SKIP_RETURN_CODE for this test


def ip(*args):
    subprocess.run(["ip"] + list(args), check=True, capture_output=True, text=True)


class Namespaces:
    """Namespaces orvex-t-<pid>-a and -b, veth ends with 10.200.<k>.1/24 and 10.200.<k>.2/24."""

    def __init__(self):
        pid = os.getpid()
        self.a = "orvex-t-%d-a" % pid
        self.b = "orvex-t-%d-b" % pid
        self.veth_a = "ovx%da" % pid
        self.veth_b = "ovx%db" % pid
        k = pid % 250 + 1
        self.addr_a = "10.200.%d.1" % k
        self.addr_b = "10.200.%d.2" % k

    def __enter__(self):
        try:
            ip("netns", "add", self.a)
            ip("netns", "add", self.b)
            ip("link", "add", self.veth_a, "netns", self.a, "type", "veth", "peer", "name", self.veth_b,
               "netns", self.b)
            for ns, dev, addr in ((self.a, self.veth_a, self.addr_a), (self.b, self.veth_b, self.addr_b)):
                ip("-n", ns, "addr", "add", addr + "/24", "dev", dev)
                ip("-n", ns, "link", "set", "lo", "up")
                ip("-n", ns, "link", "set", dev, "up")
                # The limited broadcast 255.255.255.255 needs a route out of the namespace.
                ip("-n", ns, "route", "add", "default", "dev", dev)
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        # Removing a namespace removes its veth end; the peer goes with it.
        for ns in (self.a, self.b):
            subprocess.run(["ip", "netns", "del", ns], capture_output=True)
        return False


class NetnsBroadcastSearch(unittest.TestCase):
    def test_broadcast_search_lists_the_units_of_the_segment(self):
        tmp = tempfile.mkdtemp(prefix="orvex-netns-")
        try:
            with Namespaces() as ns:
                with Sim("0.0.0.0", workdir=tmp, netns=ns.a) as sim:
                    w = Workdir()
                    try:
                        run = w.cli("--json", "search", netns=ns.b)
                        self.assertEqual(run.returncode, 0, run.stderr)
                        self.assertEqual({u["modelCode"] for u in run.units()}, ALL_CODES - SERVICE_CODES)
                        # One broadcast request (mode byte 0) from the other namespace.
                        [entry] = sim.log_lines()
                        self.assertTrue(entry[1].startswith(ns.addr_b + ":"), entry)
                        self.assertEqual(entry[2:], ["88", "40", "00"])

                        text = w.cli("search", netns=ns.b)
                        self.assertEqual(text.returncode, 0, text.stderr)
                        self.assertEqual(len(text.lines()), len(ALL_CODES - SERVICE_CODES))
                    finally:
                        w.cleanup()
        finally:
            shutil.rmtree(tmp, ignore_errors=True)


def main():
    if os.geteuid() != 0:
        print("SKIPPED: the namespace test needs root (it creates network namespaces)")
        return SKIP
    if shutil.which("ip") is None:
        print("SKIPPED: the namespace test needs the 'ip' command (iproute2)")
        return SKIP
    probe = "orvex-t-%d-probe" % os.getpid()
    if subprocess.run(["ip", "netns", "add", probe], capture_output=True).returncode != 0:
        print("SKIPPED: network namespaces cannot be created here")
        return SKIP
    subprocess.run(["ip", "netns", "del", probe], capture_output=True)
    result = unittest.main(exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
