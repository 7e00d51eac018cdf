"""Fuzzy filtering of 1,000,000 lines (bench/bench_lines.py) beside `fzf --filter`, in one run:
- one key to the ranked list, in memory: bench_filter's Fuzzy cases (median and spread of its
  repetitions), the query grown (scanning the last ranking) or not (scanning every line);
- the same queries as a command (read, filter, rank, write): `bench_filter_lines --fuzzy`
  beside `fzf --filter`, in interleaved rounds, medians and spreads in ms, with the load.

    python3 bench/fuzzy_bench.py [--rounds N] [BUILD_DIR]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

QUERIES = ["lo", "shp", "dcf7", "shr pk9", "s", "lcpkg42", "usr doc txt", "zqz"]


def spread(values):
    return "%.1f (%.1f-%.1f)" % (statistics.median(values), min(values), max(values))


def timed(command, stdin_path):
    with open(stdin_path, "rb") as stdin:
        start = time.monotonic()
        done = subprocess.run(command, stdin=stdin, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, check=False)
        if done.returncode not in (0, 1):  # fzf: 1 when no line matched
            sys.exit("%s failed: %s" % (command, done.stderr.decode()))
        return (time.monotonic() - start) * 1000, done.stderr.decode()


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--rounds", type=int, default=5)
    a.add_argument("build", nargs="?", default="build")
    args = a.parse_args()
    bench = os.path.join(args.build, "bench")
    with tempfile.TemporaryDirectory() as work:
        lines = os.path.join(work, "lines")
        with open(lines, "wb") as out:
            subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__),
                                                         "bench_lines.py"), "1000000"],
                           stdout=out, check=True)
        print("load before: %.1f" % os.getloadavg()[0])
        keys = subprocess.run([os.path.join(bench, "bench_filter"), "--benchmark_filter=Fuzzy",
                               "--benchmark_format=json"], capture_output=True, check=True)
        runs = {}
        for b in json.loads(keys.stdout)["benchmarks"]:
            if b.get("run_type") == "aggregate":
                name = b["run_name"].split("/iterations")[0]
                runs.setdefault(name, {})[b["aggregate_name"]] = b["real_time"]
        print("| one key to the ranked list (in memory) | median ms (stddev) |\n|---|---|")
        for name, r in runs.items():
            print("| %s | %.1f (%.1f) |" % (name, r["median"], r["stddev"]))
        ours, step, fzf = {}, {}, {}
        for _ in range(args.rounds):
            for q in QUERIES:
                ms, err = timed([os.path.join(bench, "bench_filter_lines"), "--time", "--fuzzy",
                                 q], lines)
                ours.setdefault(q, []).append(ms)
                step.setdefault(q, []).append(float(err.split("filter=")[1].split()[0]))
                fzf.setdefault(q, []).append(timed(["fzf", "--filter=" + q], lines)[0])
        print("\n| query (a command: read, filter, rank, write) | ours | the filter step |"
              " `fzf --filter` | fzf / ours |\n|---|---|---|---|---|")
        for q in QUERIES:
            print("| `%s` | %s | %s | %s | %.1fx |" % (
                q, spread(ours[q]), spread(step[q]), spread(fzf[q]),
                statistics.median(fzf[q]) / statistics.median(ours[q])))
        print("load after: %.1f" % os.getloadavg()[0])


main()
