#!/usr/bin/env python3
"""A real FTP server for the FTP tests (pyftpdlib).

Serves HOME as the root of one user, on a loopback address, or on any address inside a network
namespace the test made. Prints "READY <port>" once it listens, then one line per FTP
command it receives ("CMD <verb> <argument>"; the PASS argument is never printed) and
"LOGIN <user>" after a successful login, "CLOSED" when a client's connection ended. Stops when its standard input closes (the test ended or
died) or after --lifetime seconds, whichever comes first.
"""
import argparse
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


class RecordingHandler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        say("CMD %s %s" % (cmd, "" if cmd == "PASS" else (arg or "")))
        return super().pre_process_command(line, cmd, arg)

    def on_login(self, username):
        say("LOGIN %s" % username)

    def on_disconnect(self):
        say("CLOSED")


def in_test_namespace(name):
    """True when this process runs inside the network namespace NAME that a test made with
    `ip netns add orvex-t-...`."""
    if not name or not name.startswith("orvex-t-") or "/" in name:
        return False
    try:
        return os.stat("/proc/self/ns/net").st_ino == os.stat(os.path.join("/run/netns", name)).st_ino
    except OSError:
        return False


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--address", required=True)
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--home", required=True)
    p.add_argument("--lifetime", type=float, default=60)
    p.add_argument("--netns", help="the test's own network namespace this server runs in (any address allowed)")
    p.add_argument("--read-limit", type=int, default=0, help="bytes/s the server takes in data (0: no limit)")
    a = p.parse_args()
    if not a.address.startswith("127.") and not in_test_namespace(a.netns):
        sys.exit("ftp_test_server: loopback addresses only, outside a test's own network namespace")

    authorizer = DummyAuthorizer()
    authorizer.add_user(a.user, a.password, a.home, perm="elradfmwMT")
    RecordingHandler.authorizer = authorizer
    RecordingHandler.banner = "orvex test server"
    RecordingHandler.auth_failed_timeout = 0.1
    if a.read_limit:
        dtp = type("SlowDTP", (ThrottledDTPHandler,), {"read_limit": a.read_limit})
        RecordingHandler.dtp_handler = dtp
    server = FTPServer((a.address, a.port), RecordingHandler)
    say("READY %d" % server.socket.getsockname()[1])

    def stop_when_stdin_closes():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    threading.Timer(a.lifetime, lambda: os._exit(3)).start()
    server.serve_forever(timeout=0.2, handle_exit=False)


if __name__ == "__main__":
    main()
