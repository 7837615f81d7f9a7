"""Firmware benchmark, as ratios:
- the datagram loader's throughput for a 1 MiB image against orvex-sim on a loopback address, to
  its bound: the loader waits for each chunk's answer, so it cannot beat 256 bytes per round trip
  of a 273-byte data request and its answer (measured on a plain blocking socket);
- the FTP upload of a 16 MiB image by the CurlFtpSession (connect, store in "/tmp", close) to the
  loopback pyftpdlib server, against a plain `curl -T` of the same file to the same server (both in
  active mode)."""
import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BEGIN = "<!-- firmware-benchmark:begin -->"
END = "<!-- firmware-benchmark:end -->"
MAC = "02:00:00:00:7B:01"
LOADER_SIZE = 1 << 20
FTP_SIZE = 16 << 20
RUNS = 3
LOADER_RUNS = 5
RTT_EXCHANGES = LOADER_SIZE // 256  # as many as the loader's chunks
HERE = os.path.dirname(os.path.abspath(__file__))
FTP_SERVER = os.path.join(HERE, "..", "tests", "services", "ftp_test_server.py")


def loopback_pair():
    rng = random.Random(os.getpid() + time.monotonic_ns())
    block = "127.%d.%d" % (rng.randint(64, 250), rng.randint(1, 250))
    return block + ".2", block + ".3"


def run(args):
    p = subprocess.run(args, capture_output=True, text=True)
    if p.returncode != 0:
        sys.exit("%s failed: %s" % (" ".join(args[:2]), p.stderr.strip()))
    return p.stdout.split()


def measure_loader(bench, sim_bin, address, workdir):
    units = os.path.join(workdir, "units.json")
    with open(units, "w") as f:
        f.write('[{"modelCode": "T", "macAddress": "%s", "ipAddress": "%s"}]' % (MAC, address))
    image = os.path.join(workdir, "loader.bin")
    with open(image, "wb") as f:
        f.write(os.urandom(LOADER_SIZE))
    sim = subprocess.Popen([sim_bin, "--listen", address, "--units", units, "--log", os.devnull, "--duration", "600"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        if "listening" not in sim.stderr.readline():
            sys.exit("orvex-sim did not start")
        # The machine is shared: each run measures the round trip right before its transfer, and
        # the run with the median ratio is the one recorded.
        runs = []
        for _ in range(LOADER_RUNS):
            rtt_us = float(run([bench, "rtt", address, MAC, str(RTT_EXCHANGES)])[0])
            seconds, result = run([bench, "loader", address, MAC, image])
            if result != "0":
                sys.exit("the loader ended with %s" % result)
            throughput, bound = LOADER_SIZE / float(seconds), 256 / (rtt_us / 1e6)
            runs.append((throughput / bound, throughput, bound, rtt_us))
    finally:
        sim.terminate()
        sim.wait()
        sim.stderr.close()
    runs.sort()
    return runs[len(runs) // 2]


def ftp_python():
    for candidate in (sys.executable, "/usr/bin/python3"):
        if subprocess.run([candidate, "-c", "import pyftpdlib"], capture_output=True).returncode == 0:
            return candidate
    return None


def measure_ftp(bench, address, workdir):
    python, curl = ftp_python(), shutil.which("curl")
    if not python or not curl:
        print("FTP part skipped: needs pyftpdlib and curl")
        return None
    home = os.path.join(workdir, "ftp")
    os.makedirs(os.path.join(home, "tmp"))
    image = os.path.join(workdir, "FTP_16M.bin")
    with open(image, "wb") as f:
        f.write(os.urandom(FTP_SIZE))
    log = open(os.path.join(workdir, "ftp.log"), "w+")
    server = subprocess.Popen([python, FTP_SERVER, "--address", address, "--user", "bench", "--password", "bench",
                               "--home", home, "--lifetime", "600"], stdin=subprocess.PIPE, stdout=log,
                              stderr=subprocess.STDOUT, env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
    try:
        port = None
        for _ in range(100):
            log.seek(0)
            m = re.search(r"READY (\d+)", log.read())
            if m:
                port = m.group(1)
                break
            time.sleep(0.1)
        if not port:
            sys.exit("the FTP server did not start")
        ours, plain = [], []
        stored = os.path.join(home, "tmp", "FTP_16M.bin")
        for _ in range(RUNS):
            # Both timed from outside, process start included, as the two programs are alike in that.
            start = time.monotonic()
            run([bench, "ftp", address, port, "bench", "bench", image])
            ours.append(time.monotonic() - start)
            if os.path.getsize(stored) != FTP_SIZE:
                sys.exit("the upload stored %d bytes" % os.path.getsize(stored))
            os.remove(stored)
            start = time.monotonic()
            run([curl, "-s", "-S", "-P", "-", "-T", image, "--user", "bench:bench",
                 "ftp://%s:%s/tmp/" % (address, port)])
            plain.append(time.monotonic() - start)
            os.remove(stored)
    finally:
        server.stdin.close()
        server.wait(timeout=10)
        log.close()
    return statistics.median(ours), statistics.median(plain)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--results", required=True)
    args = ap.parse_args()
    bench = os.path.join(args.bin, "firmware_bench")
    sim_address, ftp_address = loopback_pair()
    with tempfile.TemporaryDirectory(prefix="orvex-fw-bench-") as workdir:
        ratio, throughput, bound, rtt_us = measure_loader(bench, os.path.join(args.bin, "orvex-sim"), sim_address,
                                                          workdir)
        ftp = measure_ftp(bench, ftp_address, workdir)

    rows = ["| measure | ratio | figures |", "|---|---:|---|",
            "| loader throughput / round-trip bound (1 MiB) | %.3f | %.0f B/s against %.0f B/s (round trip %.1f us, "
            "mean of %d exchanges; the median of %d runs) |"
            % (ratio, throughput, bound, rtt_us, RTT_EXCHANGES, LOADER_RUNS)]
    if ftp:
        ours, plain = ftp
        rows.append("| FTP upload time / plain `curl -T` (16 MiB) | %.3f | %.3f s against %.3f s (process wall times, median of "
                    "%d) |"
                    % (ours / plain, ours, plain, RUNS))
    table = "\n".join(rows)
    print(table)
    section = (BEGIN + "\n## Firmware transfers\n\n"
               "`bench/firmware_bench.py` (`build/bin/firmware_bench`), loopback only. The loader waits for every\n"
               "chunk's answer, so one 256-byte chunk per round trip of a 273-byte data request is its bound\n"
               "(ratio near 1: the loader adds little to the round trip). The FTP upload (connect, store, close)\n"
               "runs against the pyftpdlib test server, as does the plain `curl -T` it is compared with (near 1:\n"
               "no cost of our own on top of libcurl).\n\n" + table +
               "\n\nRecorded %s on %s (%d CPUs).\n" % (time.strftime("%Y-%m-%d"), os.uname().machine, os.cpu_count())
               + END)
    text = "# Benchmark results\n"
    if os.path.exists(args.results):
        with open(args.results, encoding="utf-8") as f:
            text = f.read()
    pattern = re.compile(re.escape(BEGIN) + ".*?" + re.escape(END), re.S)
    text = pattern.sub(lambda m: section, text) if pattern.search(text) else text.rstrip("\n") + "\n\n" + section + "\n"
    tmp = args.results + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, args.results)
    print("written: %s" % args.results)


if __name__ == "__main__":
    main()
