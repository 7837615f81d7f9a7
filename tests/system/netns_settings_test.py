"""A broadcast settings read between two network namespaces: orvex-sim in one, orvex-cli settings
get in the other, without --to. The namespaces are made and removed here; nothing leaves them."""
import json
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from netns_broadcast_test import Namespaces  # noqa: E402
from netns_broadcast_test import main as netns_main  # noqa: E402
from orvextest import Sim, Workdir  # noqa: E402

UNITS = [
    {"modelCode": "@", "unitName": "CONV", "macAddress": "02:00:00:00:56:01", "settings": {"delayLoopCount": 6}},
    {"modelCode": "%", "unitName": "NC8", "macAddress": "02:00:00:00:56:02", "firmwareVersion": "0102"},
]


class NetnsSettingsRead(unittest.TestCase):
    def test_broadcast_settings_read(self):
        tmp = tempfile.mkdtemp(prefix="orvex-netns-settings-")
        try:
            with Namespaces() as ns:
                with Sim("0.0.0.0", units=UNITS, workdir=tmp, netns=ns.a) as sim:
                    w = Workdir()
                    try:
                        run = w.cli("settings", "get", "02:00:00:00:56:01", netns=ns.b)
                        self.assertEqual(run.returncode, 0, run.stderr)
                        got = json.loads(run.stdout)
                        self.assertEqual(got["delayLoopCount"], 6)
                        self.assertEqual(got["modelCode"], "@")
                        # The search and the short read, both broadcast (mode byte 0) from the
                        # other namespace; both units answer the short read.
                        requests = [line[1:] for line in sim.log_lines()]
                        self.assertEqual([r[1:] for r in requests], [["88", "40", "00"], ["88", "50", "00"]])
                        for r in requests:
                            self.assertTrue(r[0].startswith(ns.addr_b + ":"), r)
                        # The converter's count is recorded in the tool's settings.
                        self.assertIn("DireyCnt", w.settings_text())
                    finally:
                        w.cleanup()
        finally:
            shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    # The namespace test's own checks: root, iproute2 and namespaces that can be made (else skipped).
    sys.exit(netns_main())
