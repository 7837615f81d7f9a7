"""Search benchmark: orvex-cli's directed search against orvex-sim on a loopback address, with
1, 50 and 250 units answering at once. The figures are ratios: wall time to the protocol's floor
(2000 ms quiet period plus one 100 ms poll per reply taken in), and CPU time to wall time (the
wait must sleep between polls, not spin). The fast search (search --fast, every queued reply
taken in at each poll) is measured against the quiet period alone: its goal is at most 1.1 x
2000 ms with every unit listed."""
import argparse
import json
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = {1: 3, 50: 3, 250: 2}
FAST_RUNS = {1: 3, 50: 3, 250: 5}
QUIET_MS = 2000
FAST_GOAL = 1.1
BEGIN = "<!-- search-benchmark:begin -->"
END = "<!-- search-benchmark:end -->"


def measure(bin_dir, count, runs, fast=False):
    rng = random.Random(os.getpid() + time.monotonic_ns())
    address = "127.%d.%d.2" % (rng.randint(64, 250), rng.randint(1, 250))
    with tempfile.TemporaryDirectory(prefix="orvex-bench-") as workdir:
        units = os.path.join(workdir, "units.json")
        with open(units, "w") as f:
            json.dump({"generate": count}, f)
        sim = subprocess.Popen([os.path.join(bin_dir, "orvex-sim"), "--listen", address, "--units", units,
                                "--log", os.path.join(workdir, "sim.log"), "--duration", "300"],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            if "listening" not in sim.stderr.readline():
                sys.exit("orvex-sim did not start")
            walls, cpus = [], []
            env = dict(os.environ, ORVEX_SETTINGS=os.path.join(workdir, "settings.ini"),
                       XDG_CONFIG_HOME=os.path.join(workdir, "config"))
            for _ in range(runs):
                # Output goes to a file, so the child never waits on a full pipe.
                with open(os.path.join(workdir, "out.json"), "w+") as out:
                    start = time.monotonic()
                    cli = subprocess.Popen([os.path.join(bin_dir, "orvex-cli"), "--to", address, "--json", "search"]
                                           + (["--fast"] if fast else []),
                                           cwd=workdir, stdout=out, stderr=subprocess.DEVNULL, env=env)
                    # wait4 gives this child's own CPU time.
                    _, status, usage = os.wait4(cli.pid, 0)
                    wall = time.monotonic() - start
                    cli.returncode = os.waitstatus_to_exitcode(status)
                    out.seek(0)
                    listed = len(json.loads(out.read() or "[]"))
                if os.waitstatus_to_exitcode(status) != 0 or listed != count:
                    sys.exit("%s search with %d units listed %d (exit %d)" %
                             ("fast" if fast else "normal", count, listed, os.waitstatus_to_exitcode(status)))
                walls.append(wall)
                cpus.append(usage.ru_utime + usage.ru_stime)
        finally:
            sim.terminate()
            sim.wait()
            sim.stderr.close()
    return statistics.median(walls), statistics.median(cpus), runs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("--results", required=True)
    args = ap.parse_args()
    args.bin = os.path.abspath(args.bin)

    rows = []
    for count, runs in RUNS.items():
        wall, cpu, n = measure(args.bin, count, runs)
        floor = 2.0 + 0.1 * count
        rows.append((count, n, floor, wall, wall / floor, cpu, cpu / wall))
        print("%4d units: wall/floor %.3f, cpu/wall %.4f" % (count, wall / floor, cpu / wall))

    fast_rows = []
    normal_wall = {row[0]: row[3] for row in rows}
    for count, runs in FAST_RUNS.items():
        wall, cpu, n = measure(args.bin, count, runs, fast=True)
        ratio = wall * 1000 / QUIET_MS
        fast_rows.append((count, n, ratio, cpu / wall, wall, normal_wall[count]))
        print("%4d units, fast: wall/2000 ms %.3f (goal %.1f), %.1f times faster" %
              (count, ratio, FAST_GOAL, normal_wall[count] / wall))

    table = [BEGIN, "## Search", "",
             "`bench/run.sh`: `orvex-cli --to ADDRESS --json search` against `orvex-sim` on a loopback address,",
             "all units answering at once; median of the runs. Floor = 2000 ms quiet period + 100 ms per reply",
             "taken in. wall/floor near 1 means the search costs what the protocol prescribes and no more;",
             "cpu/wall near 0 means the wait sleeps between polls. The first reply is taken in before the",
             "first pause, so one unit can finish just under its floor.", "",
             "| units | runs | wall / floor | cpu / wall | floor (ms) | wall (ms) | cpu (ms) |",
             "|---:|---:|---:|---:|---:|---:|---:|"]
    for count, n, floor, wall, ratio, cpu, cpu_ratio in rows:
        table.append("| %d | %d | %.3f | %.4f | %d | %d | %d |" %
                     (count, n, ratio, cpu_ratio, floor * 1000, wall * 1000, cpu * 1000))
    table += ["", "### Fast search", "",
              "The same with `search --fast` (every reply already queued taken in at each poll), against the",
              "2000 ms quiet period alone; goal: at most %.1f with every unit listed (the runs check the count)." %
              FAST_GOAL, "Speed-up = wall time of the normal search above / wall time of the fast one.", "",
              "| units | runs | wall / 2000 ms | cpu / wall | wall (ms) | normal wall (ms) | speed-up |",
              "|---:|---:|---:|---:|---:|---:|---:|"]
    for count, n, ratio, cpu_ratio, wall, normal in fast_rows:
        table.append("| %d | %d | %.3f | %.4f | %d | %d | %.1f |" %
                     (count, n, ratio, cpu_ratio, wall * 1000, normal * 1000, normal / wall))
    table += ["", "Recorded %s on %s (%d CPUs)." % (time.strftime("%Y-%m-%d"), os.uname().machine, os.cpu_count()),
              END]
    section = "\n".join(table)

    text = "# Benchmark results\n\nWritten by `bench/run.sh`; figures are ratios (absolute times drift on shared machines).\n"
    if os.path.exists(args.results):
        with open(args.results, encoding="utf-8") as f:
            text = f.read()
    if BEGIN in text and END in text:
        text = re.sub(re.escape(BEGIN) + ".*?" + re.escape(END), lambda _: section, text, flags=re.S)
    else:
        text = text.rstrip("\n") + "\n\n" + section + "\n"
    tmp = args.results + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, args.results)
    print("written: %s" % args.results)


if __name__ == "__main__":
    main()
