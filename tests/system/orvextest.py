"""Helpers of the system tests: run orvex-sim and orvex-cli, each with its own settings file."""
import json
import os
import random
import shutil
import subprocess
import tempfile
import time

BIN_DIR = os.environ.get("ORVEX_BIN_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin"))
SIM = os.path.join(BIN_DIR, "orvex-sim")
CLI = os.path.join(BIN_DIR, "orvex-cli")

# Every model code of the model-code table; the built-in unit set of the simulator has one unit of
# each and one of the unknown code 'Z'.
ALL_CODES = set("$%&'()*+,-.0123456789:@QRSTUVWXY[\\")
SERVICE_CODES = set("RU")  # listed only with "ox1374.ini" in the working directory


def loopback_block():
    """A /24 of 127.0.0.0/8 for one test, chosen at random so that test runs from several
    checkouts on one machine do not answer each other's searches."""
    rng = random.Random(os.getpid() * 7919 + time.monotonic_ns())
    return "127.%d.%d" % (rng.randint(64, 250), rng.randint(1, 250))


class Sim:
    """orvex-sim on ADDRESS for at most `duration` seconds; stopped on leaving the block."""

    def __init__(self, address, units=None, workdir=None, duration=120, netns=None):
        self.address = address
        self.units = units
        self.workdir = workdir or tempfile.mkdtemp(prefix="orvex-sim-")
        self.duration = duration
        self.netns = netns
        self.log_path = os.path.join(self.workdir, "sim-%s.log" % address)
        self.proc = None

    def __enter__(self):
        args = [SIM, "--listen", self.address, "--log", self.log_path, "--duration", str(self.duration)]
        if self.units is not None:
            path = os.path.join(self.workdir, "units-%s.json" % self.address)
            with open(path, "w", encoding="utf-8") as f:
                json.dump(self.units, f, ensure_ascii=False)
            args += ["--units", path]
        if self.netns:
            args = ["ip", "netns", "exec", self.netns] + args
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        line = self.proc.stderr.readline()  # the simulator says when it listens
        if "listening" not in line:
            self.proc.kill()
            self.proc.wait()
            raise RuntimeError("orvex-sim did not start: %r" % line)
        return self

    def __exit__(self, exc_type, *exc):
        if self.proc.poll() is None:
            self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        errors = self.proc.stderr.read()
        self.proc.stderr.close()
        # SIGTERM ends the simulator normally; anything else (a crash, a sanitizer report) fails.
        if exc_type is None and self.proc.returncode != 0:
            raise AssertionError("orvex-sim ended with %d: %s" % (self.proc.returncode, errors))
        return False

    def log_lines(self):
        if not os.path.exists(self.log_path):
            return []
        with open(self.log_path, encoding="utf-8") as f:
            return [line.split() for line in f if line.strip()]


class CliRun:
    def __init__(self, returncode, stdout, stderr):
        self.returncode = returncode
        self.stdout = stdout
        self.stderr = stderr

    def units(self):
        return json.loads(self.stdout)

    def lines(self):
        return [line for line in self.stdout.split("\n") if line]


class Workdir:
    """A working directory and a settings file of its own for one orvex-cli run."""

    def __init__(self, settings=None, service_file=False):
        self.path = tempfile.mkdtemp(prefix="orvex-cli-")
        self.settings_path = os.path.join(self.path, "settings.ini")
        # QSettings' INI form: spaces in value names are written as %20.
        sections = {}
        for (section, name), value in (settings or {}).items():
            sections.setdefault(section, []).append("%s=%s" % (name.replace(" ", "%20"), value))
        with open(self.settings_path, "w", encoding="utf-8") as f:
            for section, lines in sections.items():
                f.write("[%s]\n%s\n\n" % (section, "\n".join(lines)))
        if service_file:
            open(os.path.join(self.path, "ox1374.ini"), "w").close()

    def settings_text(self):
        with open(self.settings_path, encoding="utf-8") as f:
            return f.read()

    def cli(self, *args, netns=None, timeout=120, input=None):
        env = dict(os.environ)
        env["ORVEX_SETTINGS"] = self.settings_path
        env["XDG_CONFIG_HOME"] = os.path.join(self.path, "config")  # nothing reaches the user's files
        cmd = [CLI] + list(args)
        if netns:
            cmd = ["ip", "netns", "exec", netns] + cmd
        p = subprocess.run(cmd, cwd=self.path, env=env, capture_output=True, text=True, timeout=timeout, input=input)
        return CliRun(p.returncode, p.stdout, p.stderr)

    def cleanup(self):
        shutil.rmtree(self.path, ignore_errors=True)
