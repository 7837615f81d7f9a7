"""Broadcast search between two network namespaces joined by a veth pair: orvex-sim in one,
orvex-cli in the other. The namespaces are made and removed here; nothing leaves them."""
import contextlib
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


# The search reply of a QM9 CPU with MAC 02:00:00:00:62:01, sent unasked from a second segment.
STRAY_REPLY = bytes([0x88, 0xC0, 0, 0, 10, 201, 0, 9, 255, 255, 255, 0, 10, 201, 0, 1,
                     0x02, 0, 0, 0, 0x62, 0x01, 0x01, 0x00, 0x23, 0x28, 0, ord("Q"), 0, 0, 0, 0, 0, 0, 0, 0])


class SecondSegment:
    """A third namespace joined to namespace b by a second veth pair (10.201.<k>.0/24)."""

    def __init__(self, ns):
        self.ns = ns
        pid = os.getpid()
        self.c = "orvex-t-%d-c" % pid
        self.veth_b = "ovx%dc" % pid
        self.veth_c = "ovx%dd" % pid
        k = pid % 250 + 1
        self.addr_b = "10.201.%d.1" % k
        self.addr_c = "10.201.%d.2" % k

    def __enter__(self):
        try:
            ip("netns", "add", self.c)
            ip("link", "add", self.veth_b, "netns", self.ns.b, "type", "veth", "peer", "name", self.veth_c,
               "netns", self.c)
            ip("-n", self.ns.b, "addr", "add", self.addr_b + "/24", "dev", self.veth_b)
            ip("-n", self.ns.b, "link", "set", self.veth_b, "up")
            ip("-n", self.c, "addr", "add", self.addr_c + "/24", "dev", self.veth_c)
            ip("-n", self.c, "link", "set", "lo", "up")
            ip("-n", self.c, "link", "set", self.veth_c, "up")
            ip("-n", self.c, "route", "add", "default", "dev", self.veth_c)
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        subprocess.run(["ip", "netns", "del", self.c], capture_output=True)
        return False

    @contextlib.contextmanager
    def broadcasting(self, payload, count):
        """Sends `payload` to 255.255.255.255:9090 from the third namespace every 100 ms, at most
        `count` times."""
        script = ("import socket,sys,time\n"
                  "s=socket.socket(socket.AF_INET,socket.SOCK_DGRAM)\n"
                  "s.setsockopt(socket.SOL_SOCKET,socket.SO_BROADCAST,1)\n"
                  "for i in range(%d):\n"
                  "    s.sendto(bytes.fromhex(sys.argv[1]),('255.255.255.255',9090)); time.sleep(0.1)\n" % count)
        proc = subprocess.Popen(["ip", "netns", "exec", self.c, sys.executable, "-c", script, payload.hex()])
        try:
            yield
        finally:
            proc.kill()
            proc.wait()


def listen_for(netns, payload):
    """A process in `netns` that prints "seen" once `payload` arrives on port 9090 (within 10 s)."""
    script = ("import socket,sys,time\n"
              "s=socket.socket(socket.AF_INET,socket.SOCK_DGRAM)\n"
              "s.setsockopt(socket.SOL_SOCKET,socket.SO_REUSEADDR,1)\n"
              "s.bind(('',9090)); s.settimeout(1)\n"
              "end=time.monotonic()+10\n"
              "while time.monotonic()<end:\n"
              "    try:\n"
              "        if s.recv(2048)==bytes.fromhex(sys.argv[1]): print('seen'); break\n"
              "    except socket.timeout: pass\n")
    return subprocess.Popen(["ip", "netns", "exec", netns, sys.executable, "-c", script, payload.hex()],
                            stdout=subprocess.PIPE, text=True)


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

    def test_broadcast_replies_in_both_pc_address_modes(self):
        # Units outside the PC's subnet typically answer by broadcast. They are listed whether the
        # socket is left to the system ("OwnIPCheck" 1) or bound to the PC address ("OwnIPCheck" 0,
        # --bind), next to a unit that answers the asker directly.
        units = [{"modelCode": "Q", "macAddress": "02:00:00:00:61:01", "ipAddress": "172.16.5.9",
                  "answerByBroadcast": True},
                 {"modelCode": "%", "macAddress": "02:00:00:00:61:02", "ipAddress": "192.168.3.7",
                  "answerByBroadcast": True},
                 {"modelCode": "T", "macAddress": "02:00:00:00:61:03"}]
        expected = ["02:00:00:00:61:01", "02:00:00:00:61:02", "02:00:00:00:61:03"]
        tmp = tempfile.mkdtemp(prefix="orvex-netns-")
        try:
            with Namespaces() as ns:
                with Sim("0.0.0.0", units=units, workdir=tmp, netns=ns.a):
                    w = Workdir()
                    try:
                        for mode in ([], ["--bind", ns.addr_b]):
                            run = w.cli(*(mode + ["--json", "search"]), netns=ns.b)
                            self.assertEqual(run.returncode, 0, run.stderr)
                            self.assertEqual(sorted(u["macAddress"] for u in run.units()), expected, mode)
                        # The set-ip answer comes by broadcast too.
                        run = w.cli("--bind", ns.addr_b, "set-ip", "02:00:00:00:61:01", "--name", "FAR",
                                    netns=ns.b)
                        self.assertEqual(run.returncode, 0, run.stderr)

                        # Bound to the PC address, only broadcasts arriving on its interface count:
                        # a unit on a second segment that keeps broadcasting replies is not listed.
                        with SecondSegment(ns) as other:
                            probe = listen_for(ns.b, STRAY_REPLY)  # the stray replies do reach namespace b
                            with other.broadcasting(STRAY_REPLY, count=40):
                                run = w.cli("--bind", ns.addr_b, "--json", "search", netns=ns.b)
                            self.assertEqual(probe.communicate(timeout=20)[0].strip(), "seen")
                            self.assertEqual(run.returncode, 0, run.stderr)
                            self.assertEqual(sorted(u["macAddress"] for u in run.units()), expected)
                    finally:
                        w.cleanup()
        finally:
            shutil.rmtree(tmp, ignore_errors=True)

    def test_units_outside_the_adapters_subnet_are_marked(self):
        # The broadcast leaves namespace b through 10.200.<k>.2/24: a unit configured for another
        # subnet answers but no TCP tool could reach it; it is marked, whether the socket is left
        # to the system or bound to the PC address. A directed search marks no subnet.
        units = [{"modelCode": "Q", "macAddress": "02:00:00:00:63:01", "unitName": "inside"},
                 {"modelCode": "%", "macAddress": "02:00:00:00:63:02", "unitName": "far",
                  "ipAddress": "192.168.3.7"}]
        tmp = tempfile.mkdtemp(prefix="orvex-netns-")
        try:
            with Namespaces() as ns:
                units[0]["ipAddress"] = ns.addr_b.rsplit(".", 1)[0] + ".50"
                subnet = ns.addr_b.rsplit(".", 1)[0] + ".0/24"
                with Sim("0.0.0.0", units=units, workdir=tmp, netns=ns.a):
                    w = Workdir(settings={("Enviroment", "Language"): 1})
                    try:
                        for mode in ([], ["--bind", ns.addr_b]):
                            run = w.cli(*(mode + ["--json", "search"]), netns=ns.b)
                            self.assertEqual(run.returncode, 0, run.stderr)
                            marks = {u["unitName"]: u.get("conflicts") for u in run.units()}
                            self.assertEqual(marks, {"inside": None, "far": ["outsideSubnet"]}, mode)
                        text = w.cli("search", netns=ns.b)
                        self.assertEqual(text.returncode, 0, text.stderr)
                        self.assertEqual(len(text.lines()), 2)
                        self.assertIn("1 outside the subnet %s" % subnet, text.stderr)
                        directed = w.cli("--to", ns.addr_a, "--json", "search", netns=ns.b)
                        self.assertEqual(directed.returncode, 0, directed.stderr)
                        self.assertEqual([u.get("conflicts") for u in directed.units()], [None, None])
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
    result = unittest.main(exit=False, argv=sys.argv).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
